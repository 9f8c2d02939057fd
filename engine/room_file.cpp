// Loads rooms from Tiled JSON maps (.json / .tmj, Tiled 1.2 to 1.10).
//
// Problems the room cannot be built without (not JSON, missing map size,
// broken tile data, unsupported map kinds) refuse the whole file, and so does
// any size beyond room_limits: room files come from other players, so nothing
// in one may crash, hang or exhaust the game. Things
// the engine cannot use (objects without a kind, unknown layer types,
// wrongly typed optional values, external tilesets or templates that cannot be
// read) are skipped with a warning in RoomData::warnings, so a designer still
// gets a playable room.
//
// External tilesets (.tsj/.json, .tsx) and object templates (.tj/.json, .tx)
// are read once per room load, and only from the folders resolveRoomReference
// allows.
#include "engine/room_data.h"

#include "engine/diagnostics.h"
#include "engine/file_read.h"
#include "engine/room_reference.h"
#include "engine/tiled_xml.h"
#include "engine/types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace bh {
namespace {

namespace limits = room_limits;

// Ordered, so properties written in the old object form keep file order.
using Json = nlohmann::ordered_json;

// Tiled stores flipping and rotation in the top four bits of a tile id.
constexpr std::uint32_t kTileFlagBits = 0xF0000000u;
// Bounds the `background` property and the number of image layers that get a slot by order. The
// warnings in readImageLayer spell out "0, 1, 2 or 3" and "4", so they must change with it.
constexpr int kBackgroundLayers = 4;
// The view of a room that gives no view size: the room, up to this size.
// Frames a second a room may ask for.
constexpr double kSlowestSpeed = 1, kFastestSpeed = 1000;

// Thrown inside the reader to refuse a file; never leaves this file.
struct RoomRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "../art/sky.png" -> "sky". Handles both slash styles, since maps get
// edited on Windows too.
std::string baseName(const std::string& path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept
    // as the name.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::size_t dot = name.find_last_of('.');
    // Only the last extension goes, "cave.v2.json" becomes "cave.v2", and a name whose only dot is
    // its first character stays whole instead of becoming empty.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// The extension in lower case with its dot, so "Tiles.TSJ" gives ".tsj" and compares equal to the
// names the reader accepts. Only the part after the last slash is searched, so a dot in a folder
// name does not count.
std::string extensionOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The six-bit value of one character, or -1 outside the alphabet. '=' gives -1 as well, so
// decodeBase64 has to test for padding before it calls this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard base64 alphabet; whitespace is ignored, '=' may only end the text.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool sawPadding = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            sawPadding = true;
            continue;
        }
        int value = base64Value(c);
        // Data after a '=' makes the whole text invalid, just as a foreign character does.
        if (value < 0 || sawPadding) return std::nullopt;
        // Bits shift in from the right and a byte leaves once eight are waiting. "TW" is 19 and
        // 22: 19 * 64 + 22 = 1238 with 12 bits held, and 1238 >> 4 writes 77, leaving 4 bits. The
        // mask drops bits already written; at most 12 are ever pending, so 24 are ample.
        bits = ((bits << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    // Fewer than eight bits can be left over and they are dropped: "TQ==" gives the one byte 77
    // and discards four bits.
    return bytes;
}

// nlohmann messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionTag(const std::string& message) {
    std::size_t end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

std::string inQuotes(const std::string& text) { return "'" + printable(text) + "'"; }

// Numbers in messages: short, whatever their size.
std::string shortNumber(double value) {
    char text[32];
    // Ten significant digits show pixel sizes in full, and a value like 1e300 stays a few
    // characters long instead of hundreds of digits.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A JSON value in a message: scalars as written (long strings cut short),
// arrays and objects by their kind only.
std::string shortDump(const Json& value) {
    constexpr std::size_t kShown = 40;
    // Containers are named before dump() is reached, so a message about a huge array never turns
    // the whole array into text.
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump();
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

std::string limitText(long long limit) { return "(the limit is " + std::to_string(limit) + ")"; }

// A first pass over JSON text that builds nothing: it stops at the first
// array or object nested deeper than limits::kJsonDepth, or at a syntax error.
class JsonCheck : public nlohmann::json_sax<Json> {
public:
    // Why the check stopped, set by enter() or parse_error(). Empty as long as nothing was wrong.
    std::string problem;

    // A handler that returns true lets the parser go on and false stops it. Plain values add no
    // depth, so they all pass.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return --depth_, true; }
    // Called by the parser on a syntax error; it stores the text for parseBoundedJson, as this
    // interface reports errors here instead of throwing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        problem = "not valid JSON: " + withoutExceptionTag(e.what());
        return false;
    }

private:
    int depth_ = 0;
    bool enter() {
        // Level 64 still passes and level 65 stops the parse. The depth is not wound back after a
        // stop, so a JsonCheck serves one text only.
        if (++depth_ <= limits::kJsonDepth) return true;
        problem = "nests JSON too deep: more than " + std::to_string(limits::kJsonDepth) + " levels " +
                  limitText(limits::kJsonDepth);
        return false;
    }
};

// Parses JSON nested at most limits::kJsonDepth deep. Deeper text is refused
// before anything is built, so nothing built from it can recurse too deep.
std::optional<Json> parseBoundedJson(const std::string& text, std::string& why) {
    // JSON never holds a raw NUL, and the parser would stop at one: whatever
    // follows it would be taken without a word.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        why = "not valid JSON: a NUL byte at offset " + std::to_string(nul) +
              " (nothing but JSON text may be in the file)";
        return std::nullopt;
    }
    JsonCheck check;
    if (!Json::sax_parse(text, &check)) {
        why = check.problem.empty() ? "not valid JSON" : check.problem;
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        why = "not valid JSON: " + withoutExceptionTag(e.what());
    }
    return std::nullopt;
}

struct Tileset {
    std::uint32_t firstGid = 0;
    std::string image;
    long long tileCount = -1;  // -1: not given
    int tileWidth = 0, tileHeight = 0, columns = 0;  // 0: not given
    bool skipped = false;  // an external tileset that could not be read: its tiles stay empty
};

// An external file as read once for a room load: a tileset description or a
// template, or the reason it could not be used.
struct ExternalFile {
    std::string path;  // as resolved, for messages
    std::optional<Json> content;
    std::string why;
};

// A template ready for its instances: its object, and the tileset its tile
// object's gid counts in.
struct TemplateFile {
    std::string path;
    std::optional<Json> object;
    std::optional<Tileset> tileset;
    std::string why;
    bool warned = false;
    int skippedUses = 0;  // instances skipped after the first one's warning
};

// Offset and visibility inherited from enclosing group layers.
struct Placement {
    double offsetX = 0, offsetY = 0;
    bool visible = true;
    int groupDepth = 0;  // group layers around this one
};

class RoomReader {
public:
    // `mapFolder` is where external tilesets are looked up; without one,
    // an external tileset is named after its file.
    RoomReader(std::string sourceName, std::optional<std::filesystem::path> mapFolder,
               std::vector<std::filesystem::path> alsoAllowed = {})
        : source_(std::move(sourceName)), mapFolder_(std::move(mapFolder)) {
        if (mapFolder_) allowed_.push_back(mapFolder_->empty() ? std::filesystem::path(".") : *mapFolder_);
        for (auto& folder : alsoAllowed) allowed_.push_back(std::move(folder));
    }

    RoomData read(const std::string& json) {
        Json map = parseJson(json);
        room_.name = baseName(source_);
        readMapShape(map);
        readMapProperties(map);
        readTilesets(map);
        readLayerList(map, "layers", "map", Placement{});
        for (const auto& [reference, file] : templates_)
            if (file->skippedUses > 0)
                warn(std::to_string(file->skippedUses) + " more objects naming template " +
                     inQuotes(reference) + " skipped");
        return std::move(room_);
    }

private:
    std::string source_;
    std::optional<std::filesystem::path> mapFolder_;
    std::vector<std::filesystem::path> allowed_;  // where named files may lie
    std::map<std::string, ExternalFile> files_;   // by resolved path: each read once
    std::map<std::string, std::unique_ptr<TemplateFile>> templates_;  // by reference in the map
    std::map<std::string, Tileset> externalTilesets_;  // by resolved path
    RoomData room_;
    std::vector<Tileset> tilesets_;  // sorted by firstGid
    int tileWidth_ = 0, tileHeight_ = 0;
    int mapColumns_ = 0, mapRows_ = 0;
    // Image layers seen so far, skipped ones and those inside groups included. It supplies the
    // default background slot.
    int imageLayerCount_ = 0;
    // Running totals checked against room_limits.
    int layerCount_ = 0;
    int placedCount_ = 0;  // objects plus tiles of solid layers
    // Summed over all tile layers, hidden ones too, by limitTileLayer.
    long long visibleTiles_ = 0;
    long long pathPoints_ = 0;

    // Must never return: callers test a pointer or optional, call this when it is empty, and
    // dereference it on the next line. The source name is added here, so messages passed in leave
    // it out.
    [[noreturn]] void refuse(const std::string& problem) const {
        throw RoomRefused(source_ + ": " + problem);
    }

    void warn(const std::string& problem) { room_.warnings.push_back(source_ + ": " + problem); }

    // Refuses `what` when `value` is above `limit`.
    void limit(long long value, long long limit, const std::string& what) const {
        // A value equal to the limit passes. Inside this method `limit` is the parameter and hides
        // the method of the same name.
        if (value > limit) refuse(what + " is too large: " + std::to_string(value) + " " + limitText(limit));
    }

    void limitLength(const std::string& value, std::size_t limit, const std::string& what) const {
        if (value.size() > limit)
            refuse(what + " is too long: " + std::to_string(value.size()) + " bytes " +
                   limitText(static_cast<long long>(limit)));
    }

    // A position may lie outside the room, but no farther than limits::kOutside.
    void limitPosition(double x, double y, const std::string& what) const {
        // Written as the range that is allowed, so a NaN fails both comparisons and is refused.
        // For a room 640 wide, x may run from -65536 to 66176. Uses room_.width and room_.height,
        // so readMapShape has to come first.
        auto near = [](double v, int size) { return v >= -limits::kOutside && v <= size + limits::kOutside; };
        if (!near(x, room_.width) || !near(y, room_.height))
            refuse(what + " lies too far outside the room: (" + shortNumber(x) + ", " + shortNumber(y) +
                   ") is more than " + shortNumber(limits::kOutside) + " pixels beyond its edge (the limit)");
    }

    void limitMagnitude(double value, double limit, const std::string& what) const {
        // Tests the size without the sign, so -70000 is refused just like 70000 while small
        // negative values pass. NaN would slip through here, but the values given to it come from
        // number(), which lets only finite ones out.
        if (std::fabs(value) > limit)
            refuse(what + " is too large: " + shortNumber(value) + " (the limit is " + shortNumber(limit) +
                   " either way)");
    }

    Json parseJson(const std::string& json) const {
        std::string why;
        std::optional<Json> map = parseBoundedJson(json, why);
        if (!map) refuse(why);
        if (!map->is_object()) refuse("not a Tiled map (the JSON top level is not an object)");
        return std::move(*map);
    }

    // --- Field readers. Optional fields fall back (with a warning when the
    // type is wrong); required ones refuse the file.

    const Json* field(const Json& object, const char* key) const {
        // An explicit null counts as absent, so it takes the fallback without a warning. The
        // pointer leads into `object` and lasts only as long as that does.
        auto it = object.find(key);
        return (it == object.end() || it->is_null()) ? nullptr : &*it;
    }

    double number(const Json& object, const char* key, double fallback, const std::string& where) {
        const Json* value = field(object, key);
        if (!value) return fallback;
        // Whole numbers pass too, so both 3 and 3.5 are accepted where a double is wanted.
        if (value->is_number() && std::isfinite(value->get<double>())) return value->get<double>();
        warn(where + ": " + inQuotes(key) + " is not a finite number; ignored");
        return fallback;
    }

    int integer(const Json& object, const char* key, int fallback, const std::string& where) {
        const Json* value = field(object, key);
        if (!value) return fallback;
        // The JSON library reads 3.0 as a floating-point value, so it fails this test and takes
        // the fallback with a warning, although it has no fraction.
        if (value->is_number_integer() && value->get<long long>() >= INT_MIN &&
            value->get<long long>() <= INT_MAX)
            return value->get<int>();
        warn(where + ": " + inQuotes(key) + " is not a whole number; ignored");
        return fallback;
    }

    bool boolean(const Json& object, const char* key, bool fallback, const std::string& where) {
        const Json* value = field(object, key);
        if (!value) return fallback;
        if (value->is_boolean()) return value->get<bool>();
        warn(where + ": " + inQuotes(key) + " is not true/false; ignored");
        return fallback;
    }

    std::string text(const Json& object, const char* key, const std::string& where) {
        const Json* value = field(object, key);
        if (!value) return "";
        // Absent and wrongly typed both end as an empty string, which callers treat as "not
        // given". A string that is too long is different: it refuses the file.
        if (value->is_string()) {
            limitLength(value->get_ref<const std::string&>(), limits::kNameBytes,
                        where + ": " + inQuotes(key));
            return value->get<std::string>();
        }
        warn(where + ": " + inQuotes(key) + " is not a string; ignored");
        return "";
    }

    int requiredPositive(const Json& object, const char* key, const std::string& where) const {
        const Json* value = field(object, key);
        if (!value) refuse(where + " has no " + inQuotes(key));
        // Zero is refused with the negatives: tile sizes are later used as divisors, and a side of
        // zero tiles would leave no room.
        if (!value->is_number_integer() || value->get<long long>() <= 0 || value->get<long long>() > INT_MAX)
            refuse(where + ": " + inQuotes(key) + " must be a positive whole number, not " +
                   shortDump(*value));
        return value->get<int>();
    }

    // The reference leads into `object` and is not a copy, so the caller must keep that JSON alive
    // while it loops over the array.
    const Json& requiredArray(const Json& object, const char* key, const std::string& where) const {
        const Json* value = field(object, key);
        if (!value) refuse(where + " has no " + inQuotes(key));
        if (!value->is_array()) refuse(where + ": " + inQuotes(key) + " must be an array");
        return *value;
    }

    // --- Custom properties.

    // Tiled's property types: string, int, float, bool, color, file, object,
    // class. An empty type (old maps without "propertytypes") follows the JSON value.
    std::optional<SettingValue> settingValue(const std::string& type, const Json& value,
                                             const std::string& where) {
        if (type == "class") {
            warn(where + " is a class-typed property (not supported); skipped");
            return std::nullopt;
        }
        if ((type == "string" || type == "color" || type == "file" || type.empty()) && value.is_string()) {
            limitLength(value.get_ref<const std::string&>(), limits::kTextBytes, where);
            return value.get<std::string>();
        }
        // An object reference is handed on as text, so id 12 becomes "12".
        if (type == "object" && value.is_number_integer()) return std::to_string(value.get<long long>());
        // Has to come before the float case, because whole numbers satisfy is_number() too. An
        // untyped 5 stays a long long and an untyped 5.5 becomes a double, while a 5 declared as
        // float skips this line and becomes 5.0.
        if ((type == "int" || type.empty()) && value.is_number_integer()) return value.get<long long>();
        if ((type == "float" || type.empty()) && value.is_number() && std::isfinite(value.get<double>()))
            return value.get<double>();
        if ((type == "bool" || type.empty()) && value.is_boolean()) return value.get<bool>();
        warn(where + " has type " + inQuotes(type) + " but value " + shortDump(value) + "; skipped");
        return std::nullopt;
    }

    void addSetting(std::vector<Setting>& settings, const std::string& name, const std::string& type,
                    const Json& value, const std::string& where) {
        // The length is checked before the name is built into `where`, so no warning can carry an
        // oversized name.
        limitLength(name, limits::kNameBytes, where + ": a property name");
        auto converted = settingValue(type, value, "property " + inQuotes(name) + " of " + where);
        // A property that could not be converted has been warned about already and is left out.
        // Repeated names are all kept; findSetting returns the first.
        if (converted) settings.push_back({name, *converted});
    }

    // Reads the "properties" of a map, layer or object, in file order. Accepts
    // the array form [{name, type, value}] and the old object form
    // {"name": value} with a separate "propertytypes" object.
    std::vector<Setting> properties(const Json& owner, const std::string& where) {
        std::vector<Setting> settings;
        const Json* props = field(owner, "properties");
        if (!props) return settings;
        if (props->is_array()) {
            for (const Json& prop : *props) {
                // The order of the tests matters: [] on a const JSON object needs an existing key,
                // so contains() goes first.
                if (!prop.is_object() || !prop.contains("name") || !prop["name"].is_string() ||
                    !prop.contains("value")) {
                    warn(where + ": a property without name or value; skipped");
                    continue;
                }
                // A property without a "type" passes an empty string, and settingValue then goes
                // by the JSON value itself.
                addSetting(settings, prop["name"].get<std::string>(), text(prop, "type", where),
                           prop["value"], where);
            }
        } else if (props->is_object()) {
            const Json* types = field(owner, "propertytypes");
            for (const auto& [name, value] : props->items()) {
                std::string type;
                // A missing or malformed type entry is no error here; the type stays empty and the
                // value decides.
                if (types && types->is_object() && types->contains(name) && (*types)[name].is_string())
                    type = (*types)[name].get<std::string>();
                addSetting(settings, name, type, value, where);
            }
        } else {
            warn(where + ": 'properties' is neither an array nor an object; ignored");
        }
        return settings;
    }

    // The first setting of that name, or null. The pointer leads into the vector, so it is valid
    // only until that vector changes or goes away.
    static const Setting* findSetting(const std::vector<Setting>& settings, const std::string& name) {
        for (const Setting& s : settings)
            if (s.name == name) return &s;
        return nullptr;
    }

    std::optional<double> numberSetting(const std::vector<Setting>& settings, const std::string& name,
                                        const std::string& where) {
        // Absent and wrongly typed both return nullopt, the second with a warning, so callers need
        // just a value_or for their default. boolSetting and stringSetting work the same way.
        const Setting* s = findSetting(settings, name);
        if (!s) return std::nullopt;
        // A designer may write 2 where 2.5 is also allowed, so whole numbers are widened to
        // double.
        if (auto* i = std::get_if<long long>(&s->value)) return static_cast<double>(*i);
        if (auto* d = std::get_if<double>(&s->value)) return *d;
        warn(where + ": property " + inQuotes(name) + " should be a number; ignored");
        return std::nullopt;
    }

    std::optional<bool> boolSetting(const std::vector<Setting>& settings, const std::string& name,
                                    const std::string& where) {
        const Setting* s = findSetting(settings, name);
        if (!s) return std::nullopt;
        if (auto* b = std::get_if<bool>(&s->value)) return *b;
        warn(where + ": property " + inQuotes(name) + " should be a bool; ignored");
        return std::nullopt;
    }

    std::optional<std::string> stringSetting(const std::vector<Setting>& settings, const std::string& name,
                                             const std::string& where) {
        const Setting* s = findSetting(settings, name);
        if (!s) return std::nullopt;
        if (auto* str = std::get_if<std::string>(&s->value)) return *str;
        warn(where + ": property " + inQuotes(name) + " should be a string; ignored");
        return std::nullopt;
    }

    // View sizes are whole, non-negative pixels.
    int viewSize(const std::vector<Setting>& settings, const std::string& name) {
        double value = numberSetting(settings, name, "map").value_or(0);
        // Zero has the meaning "no view size given", so a negative value falls back to the default
        // view.
        if (value < 0) {
            warn("map: property " + inQuotes(name) + " must not be negative; ignored");
            return 0;
        }
        if (value > limits::kViewSide)
            refuse("map: property " + inQuotes(name) + " is too large: " + shortNumber(value) + " " +
                   limitText(limits::kViewSide));
        // Both range tests come before the cast, which keeps it within int. A fraction is cut off:
        // 320.7 gives 320.
        return static_cast<int>(value);
    }

    // --- Map.

    void readMapShape(const Json& map) {
        // A map that does not state its orientation is read as orthogonal.
        if (const Json* orientation = field(map, "orientation")) {
            if (!orientation->is_string()) refuse("'orientation' must be a string");
            if (orientation->get<std::string>() != "orthogonal")
                refuse("is an " + orientation->get<std::string>() +
                       " map; only orthogonal maps are supported");
        }
        if (const Json* infinite = field(map, "infinite");
            infinite && infinite->is_boolean() && infinite->get<bool>())
            refuse("is an infinite map; only fixed-size maps are supported");

        mapColumns_ = requiredPositive(map, "width", "map");
        mapRows_ = requiredPositive(map, "height", "map");
        tileWidth_ = requiredPositive(map, "tilewidth", "map");
        tileHeight_ = requiredPositive(map, "tileheight", "map");
        limit(std::max(tileWidth_, tileHeight_), limits::kTileSize, "a side of the tiles (pixels)");
        limit(std::max(mapColumns_, mapRows_), limits::kMapSide, "a side of the map (tiles)");
        // The side limits alone are not enough: 16384 x 16384 passes them but makes 268,435,456
        // tiles, far over the 4,194,304 allowed here. One factor is widened first so the product
        // is computed in 64 bits.
        limit(static_cast<long long>(mapColumns_) * mapRows_, limits::kMapTiles,
              "the map's width x height (tiles)");
        long long width = static_cast<long long>(mapColumns_) * tileWidth_;
        long long height = static_cast<long long>(mapRows_) * tileHeight_;
        // Again a limit on a product: 16384 tiles of 32 pixels are each within bounds but make a
        // side of 524,288 pixels, twice the limit. Passing this also guarantees that the casts to
        // int below lose nothing.
        limit(std::max(width, height), limits::kRoomSide, "a side of the room (pixels)");
        room_.width = static_cast<int>(width);
        room_.height = static_cast<int>(height);
        // The result is not used; the call refuses a map without layers before its properties and
        // external tilesets are read.
        requiredArray(map, "layers", "map");
    }

    void readMapProperties(const Json& map) {
        std::vector<Setting> props = properties(map, "map");
        if (auto speed = numberSetting(props, "speed", "map")) {
            if (*speed >= kSlowestSpeed && *speed <= kFastestSpeed) room_.speed = *speed;
            else warn("map: property 'speed' must be from 1 to 1000 frames a second; using 60");
        }
        room_.viewWidth = viewSize(props, "view_width");
        room_.viewHeight = viewSize(props, "view_height");
        room_.viewFollow = stringSetting(props, "view_follow", "map").value_or("");
        room_.viewBorderX = numberSetting(props, "view_border_x", "map").value_or(0);
        room_.viewBorderY = numberSetting(props, "view_border_y", "map").value_or(0);
        room_.start = stringSetting(props, "start", "map").value_or("");
        room_.persistent = boolSetting(props, "persistent", "map").value_or(false);
        room_.properties = std::move(props);
    }

    // --- Tilesets.

    void readTilesets(const Json& map) {
        const Json* list = field(map, "tilesets");
        // A map may have no tilesets at all; its non-empty tiles then belong to none and are left
        // empty with a warning.
        if (!list) return;
        if (!list->is_array()) {
            warn("map: 'tilesets' is not an array; ignored");
            return;
        }
        limit(static_cast<long long>(list->size()), limits::kTilesets, "the number of tilesets");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            std::string where = "tileset " + std::to_string(i + 1);
            if (!entry.is_object()) {
                warn(where + " is not an object; skipped");
                continue;
            }
            int firstGid = integer(entry, "firstgid", 0, where);
            // Zero is the fallback of integer(), so this catches a missing and a wrongly typed
            // firstgid as well as a bad number. Id 0 marks an empty cell, so no tileset can start
            // there.
            if (firstGid <= 0) {
                warn(where + " has no valid 'firstgid'; skipped");
                continue;
            }
            Tileset tileset;
            tileset.firstGid = static_cast<std::uint32_t>(firstGid);
            std::string source = text(entry, "source", where);
            if (source.empty()) describeTileset(entry, where, "", tileset);
            else readExternalTileset(source, tileset);
            tilesets_.push_back(tileset);
        }
        // tilesetFor does a binary search, which gives wrong answers unless the list is in order
        // of firstGid. The file's own order is not relied on.
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    }

    // Image name and tile count of a tileset description. A tileset without
    // a name is named after its image file (else `fallback`), so its tiles
    // still show.
    void describeTileset(const Json& entry, const std::string& where, const std::string& fallback,
                         Tileset& tileset) {
        tileset.image = text(entry, "name", where);
        if (tileset.image.empty()) {
            std::string image = baseName(text(entry, "image", where));
            if (!image.empty()) warn(where + " has no name; using its image file name " + inQuotes(image));
            else if (!fallback.empty())
                warn(where + " has no name; using " + inQuotes(fallback) + " as its image name");
            else warn(where + " has no name and no image, so its tiles are left empty");
            tileset.image = image.empty() ? fallback : image;
        }
        const Json* count = field(entry, "tilecount");
        if (count && count->is_number_integer() && count->get<long long>() >= 0)
            tileset.tileCount = count->get<long long>();
        // Kept for what may draw a tileset's tiles on its own; out of range is "not given".
        auto bounded = [&](const char* key, int most) {
            int value = integer(entry, key, 0, where);
            if (value >= 0 && value <= most) return value;
            warn(where + ": " + inQuotes(key) + " must be from 0 to " + std::to_string(most) + "; ignored");
            return 0;
        };
        tileset.tileWidth = bounded("tilewidth", limits::kTileSize);
        tileset.tileHeight = bounded("tileheight", limits::kTileSize);
        tileset.columns = bounded("columns", limits::kMapSide);
    }

    // A file named by the map or by a template: resolved against `folder`,
    // checked, read and parsed once per room load (JSON, or Tiled's XML when
    // `xml`). Null with `why` set when it cannot be used.
    const Json* externalFile(const std::filesystem::path& folder, const std::string& reference, bool xml,
                             std::string& path, std::string& why) {
        path = reference;
        if (!mapFolder_) {
            why = "files a room names are only read for a room loaded from a file";
            return nullptr;
        }
        std::optional<std::filesystem::path> resolved = resolveRoomReference(folder, reference, allowed_, why);
        if (!resolved) return nullptr;
        path = resolved->string();
        auto [it, fresh] = files_.try_emplace(path);
        ExternalFile& file = it->second;
        if (fresh) {
            file.path = path;
            std::optional<std::string> content = readRegularFile(path, limits::kFileBytes, file.why);
            if (content) file.content = xml ? tiledXmlToJson(*content, file.why) : parseBoundedJson(*content, file.why);
            if (file.content && !file.content->is_object()) {
                file.content.reset();
                file.why = "not a JSON object";
            }
        }
        why = file.why;
        return file.content ? &*file.content : nullptr;
    }

    static bool isJsonFile(const std::string& ext) { return ext == ".json" || ext == ".tsj" || ext == ".tj"; }

    // A tileset kept in its own file (JSON or XML), read as completely as an
    // embedded one. One that cannot be read is skipped: its tiles stay empty.
    Tileset externalTileset(const std::filesystem::path& folder, const std::string& source,
                            std::uint32_t firstGid) {
        Tileset tileset;
        tileset.firstGid = firstGid;
        std::string ext = extensionOf(source);
        std::string path, why;
        const Json* description = nullptr;
        if (ext == ".tsx" || isJsonFile(ext)) description = externalFile(folder, source, ext == ".tsx", path, why);
        else why = "not a Tiled tileset file (.tsj, .json or .tsx)";
        if (!description) {
            warn("external tileset " + inQuotes(path) + ": " + why + "; skipped, its tiles are left empty");
            tileset.skipped = true;
            return tileset;
        }
        if (auto known = externalTilesets_.find(path); known != externalTilesets_.end()) {
            tileset = known->second;
            tileset.firstGid = firstGid;
            return tileset;
        }
        describeTileset(*description, "external tileset " + path, baseName(source), tileset);
        externalTilesets_[path] = tileset;
        return tileset;
    }

    void readExternalTileset(const std::string& source, Tileset& tileset) {
        tileset = externalTileset(mapFolder_.value_or(std::filesystem::path()), source, tileset.firstGid);
    }

    // The tileset a (flag-free) tile id belongs to, or null.
    const Tileset* tilesetFor(std::uint32_t gid) const {
        // Finds the first tileset that starts after the id; the one before it owns the id. With
        // tilesets starting at 1 and 101, id 100 belongs to the first and 101 to the second. An id
        // below the lowest firstGid has nothing before it and gives null.
        auto after = std::upper_bound(tilesets_.begin(), tilesets_.end(), gid,
                                      [](std::uint32_t id, const Tileset& t) { return id < t.firstGid; });
        return after == tilesets_.begin() ? nullptr : &*(after - 1);
    }

    // --- Layers.

    void readLayerList(const Json& owner, const char* key, const std::string& where,
                       const Placement& parent) {
        // Used for the map and, through readLayer, for each group, so a group without a "layers"
        // array refuses the file.
        const Json& layers = requiredArray(owner, key, where);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_object()) {
                warn(where + ": layer " + std::to_string(i + 1) + " is not an object; skipped");
                continue;
            }
            readLayer(layers[i], parent);
        }
    }

    void readLayer(const Json& layer, const Placement& parent) {
        // Counted on entry, before the type is known, so groups, skipped layers and layers of
        // unknown type all use up the limit.
        limit(++layerCount_, limits::kLayers, "the number of layers");
        std::string name = text(layer, "name", "a layer");
        std::string where = "layer " + inQuotes(name);
        Placement placement;
        // Offsets add up along the nesting: a layer at 5 inside a group at 10 ends up at 15.
        placement.offsetX = parent.offsetX + number(layer, "offsetx", 0, where);
        placement.offsetY = parent.offsetY + number(layer, "offsety", 0, where);
        // A hidden group hides everything inside it, whatever the inner layers say.
        placement.visible = parent.visible && boolean(layer, "visible", true, where);
        placement.groupDepth = parent.groupDepth;
        // Tests the summed offset, so nested groups cannot add small steps up to a far position.
        limitPosition(placement.offsetX, placement.offsetY, where + " (its offset)");

        std::string type = text(layer, "type", where);
        if (type == "group") {
            // Raises this layer's own copy and not the parent's, so sibling groups do not add up.
            // Sixteen nested groups pass and the seventeenth is refused, which also bounds the
            // recursion between readLayer and readLayerList.
            limit(++placement.groupDepth, limits::kGroupDepth, "the nesting of group layers");
            readLayerList(layer, "layers", "group " + where, placement);
        } else if (type == "objectgroup") readObjectLayer(layer, where, placement);
        else if (type == "tilelayer") readTileLayer(layer, name, where, placement);
        else if (type == "imagelayer") readImageLayer(layer, where, placement);
        else warn(where + " has unknown type " + inQuotes(type) + "; skipped");
    }

    void addPlaced(long long count) {
        // The count is capped at one more than the limit before it is added. That is enough to
        // trip the check, and since the total was at most 100,000 before, the sum stays far from
        // the end of int.
        placedCount_ += static_cast<int>(std::min<long long>(count, limits::kPlaced + 1));
        limit(placedCount_, limits::kPlaced, "the number of objects plus tiles of solid layers");
    }

    // --- Object layers.

    void readObjectLayer(const Json& layer, const std::string& where, const Placement& placement) {
        for (const Json& object : requiredArray(layer, "objects", where)) {
            if (!object.is_object()) {
                warn(where + ": an object that is not a JSON object; skipped");
                continue;
            }
            readObject(object, placement);
        }
    }

    static bool isPathShape(const Json& object) {
        return object.contains("polyline") || object.contains("polygon");
    }

    // The template `reference` names, read and checked once per room load.
    TemplateFile& templateFile(const std::string& reference) {
        std::unique_ptr<TemplateFile>& known = templates_[reference];
        if (known) return *known;
        known = std::make_unique<TemplateFile>();
        TemplateFile& file = *known;
        std::string ext = extensionOf(reference);
        const Json* content = nullptr;
        if (ext == ".tx" || isJsonFile(ext))
            content = externalFile(mapFolder_.value_or(std::filesystem::path()), reference, ext == ".tx",
                                   file.path, file.why);
        else {
            file.path = reference;
            file.why = "not a Tiled template file (.tj, .json or .tx)";
        }
        if (!content) return file;
        const Json* object = field(*content, "object");
        const Json* type = field(*content, "type");
        if (!object || !object->is_object() || (type && *type != "template")) {
            file.why = "not a template (it holds no template object)";
            return file;
        }
        if (object->contains("template")) {
            file.why = "a template may not name a template";
            return file;
        }
        // A tile template counts its gid in a tileset of its own, named
        // relative to the template's folder.
        if (const Json* ts = field(*content, "tileset"); ts && ts->is_object()) {
            std::string where = "template " + file.path;
            int firstGid = integer(*ts, "firstgid", 0, where);
            std::string source = text(*ts, "source", where);
            if (firstGid > 0 && !source.empty())
                file.tileset = externalTileset(std::filesystem::path(file.path).parent_path(), source,
                                               static_cast<std::uint32_t>(firstGid));
        }
        file.object = *object;
        return file;
    }

    // An instance of a template: the template's object fills in whatever the
    // instance does not give; properties merge by name, the instance's winning.
    std::optional<Json> withTemplate(const Json& instance, const std::string& where,
                                     const Tileset*& tileset) {
        std::string reference = text(instance, "template", where);
        TemplateFile& file = templateFile(reference);
        if (!file.object) {
            if (file.warned) ++file.skippedUses;  // counted, told once at the end
            else warn(where + ": template " + inQuotes(file.path) + ": " + file.why + "; skipped");
            file.warned = true;
            return std::nullopt;
        }
        Json merged = instance;
        merged.erase("template");
        for (const char* key : {"type", "class", "name", "width", "height", "rotation", "visible", "gid"})
            if (!merged.contains(key) && file.object->contains(key)) merged[key] = (*file.object)[key];
        if (!instance.contains("gid") && file.object->contains("gid") && file.tileset) tileset = &*file.tileset;
        std::vector<Json> props;
        auto collect = [&](const Json& owner) {
            const Json* list = field(owner, "properties");
            if (!list || !list->is_array()) return;
            for (const Json& prop : *list) {
                if (!prop.is_object() || !prop.contains("name")) continue;
                auto same = std::find_if(props.begin(), props.end(),
                                         [&](const Json& p) { return p["name"] == prop["name"]; });
                if (same != props.end()) *same = prop;
                else props.push_back(prop);
            }
        };
        collect(*file.object);
        collect(instance);
        if (!props.empty()) merged["properties"] = props;
        return merged;
    }

    void readObject(const Json& instance, const Placement& placement) {
        PlacedObject placed;
        placed.id = integer(instance, "id", 0, "an object");
        std::string where = "object " + std::to_string(placed.id);
        const Tileset* gidTileset = nullptr;  // null: the gid counts in the map's tilesets
        std::optional<Json> merged;
        if (instance.contains("template")) {
            merged = withTemplate(instance, where, gidTileset);
            if (!merged) return;
        }
        const Json& object = merged ? *merged : instance;
        placed.name = text(object, "name", where);
        placed.kind = text(object, "type", where);
        if (placed.kind.empty()) placed.kind = text(object, "class", where);
        placed.x = placement.offsetX + number(object, "x", 0, where);
        placed.y = placement.offsetY + number(object, "y", 0, where);
        limitPosition(placed.x, placed.y, where);

        if (isPathShape(object) && !placed.name.empty()) {
            if (!placed.kind.empty())
                warn(where + " is the path " + inQuotes(placed.name) + "; its kind " + inQuotes(placed.kind) +
                     " is ignored");
            readPath(object, placed, where);
            return;
        }
        if (placed.kind.empty()) {
            warn(where + " has no type/class; skipped");
            return;
        }
        placed.width = number(object, "width", 0, where);
        placed.height = number(object, "height", 0, where);
        placed.rotation = number(object, "rotation", 0, where);
        limitMagnitude(placed.width, limits::kObjectSize, where + ": the width");
        limitMagnitude(placed.height, limits::kObjectSize, where + ": the height");
        limitMagnitude(placed.rotation, limits::kRotation, where + ": the rotation");
        placed.visible = boolean(object, "visible", true, where);
        readTileOfObject(object, gidTileset, placed, where);
        addPlaced(1);
        placed.settings = properties(object, where);
        room_.objects.push_back(std::move(placed));
    }

    // A tile object shows one tile: the image and frame of its gid.
    void readTileOfObject(const Json& object, const Tileset* tileset, PlacedObject& placed,
                          const std::string& where) {
        const Json* gidValue = field(object, "gid");
        if (!gidValue) return;
        bool whole = gidValue->is_number_unsigned() ||
                     (gidValue->is_number_integer() && gidValue->get<long long>() >= 0);
        if (!whole || gidValue->get<std::uint64_t>() > 0xFFFFFFFFu) {
            warn(where + ": 'gid' is not a tile id; ignored");
            return;
        }
        std::uint32_t gid = static_cast<std::uint32_t>(gidValue->get<std::uint64_t>()) & ~kTileFlagBits;
        if (gid == 0) return;
        if (!tileset) tileset = tilesetFor(gid);
        if (!tileset || gid < tileset->firstGid || tileset->skipped ||
            (tileset->tileCount >= 0 && gid - tileset->firstGid >= tileset->tileCount)) {
            warn(where + ": tile id " + std::to_string(gid) + " is of no tileset; shown without its tile");
            return;
        }
        placed.tileImage = tileset->image;
        placed.tileFrame = static_cast<int>(gid - tileset->firstGid);
    }

    // Tiled stores path points relative to the object's position.
    void readPath(const Json& object, const PlacedObject& placed, const std::string& where) {
        PathData path;
        path.name = placed.name;
        const Json* polyline = field(object, "polyline");
        // A polyline is open and a polygon closed. If an object has both, the polyline is used.
        path.closed = polyline == nullptr;
        const Json* points = polyline ? polyline : field(object, "polygon");
        if (!points || !points->is_array()) {
            warn(where + ": path points are not an array; skipped");
            return;
        }
        // The total covers all paths of the room and is checked before any point of this one is
        // copied.
        pathPoints_ += static_cast<long long>(points->size());
        limit(pathPoints_, limits::kPathPoints, "the number of path points");
        for (const Json& point : *points) {
            // One malformed point drops the whole path with a warning, since a path with a gap
            // would lead somewhere else. A point too far outside is treated more strictly:
            // limitPosition refuses the file.
            if (!point.is_object() || !point.contains("x") || !point.contains("y") ||
                !point["x"].is_number() || !point["y"].is_number()) {
                warn(where + ": a path point without numeric x and y; path skipped");
                return;
            }
            // placed.x already includes the layer offset, so an object at 100 with a point at 20
            // gives the room coordinate 120.
            path.points.emplace_back(placed.x + point["x"].get<double>(),
                                     placed.y + point["y"].get<double>());
            limitPosition(path.points.back().first, path.points.back().second, where + ": a path point");
        }
        room_.paths.push_back(std::move(path));
    }

    // --- Tile layers.

    void readTileLayer(const Json& layer, const std::string& name, const std::string& where,
                       const Placement& placement) {
        if (layer.contains("chunks"))
            refuse(where + " is chunked, as in infinite maps; only fixed-size maps are supported");
        TileLayerData tiles;
        tiles.name = name;
        // A layer that names no size takes the map's.
        tiles.columns = layer.contains("width") ? requiredPositive(layer, "width", where) : mapColumns_;
        tiles.rows = layer.contains("height") ? requiredPositive(layer, "height", where) : mapRows_;
        tiles.tileWidth = tileWidth_;
        tiles.tileHeight = tileHeight_;
        tiles.visible = placement.visible;
        tiles.offsetX = placement.offsetX;
        tiles.offsetY = placement.offsetY;
        // Has to stay ahead of readTileIds, which allocates memory in proportion to the tile data.
        limitTileLayer(tiles, where);

        std::vector<std::uint32_t> gids = readTileIds(layer, tiles, where);
        assignFrames(gids, tiles, where);

        std::vector<Setting> props = properties(layer, where);
        tiles.depth = numberSetting(props, "depth", where).value_or(1000);
        tiles.solid = boolSetting(props, "solid", where).value_or(false);
        std::string kind = stringSetting(props, "kind", where).value_or("");
        if (!kind.empty()) tiles.solidKind = kind;
        if (tiles.solid)
            addPlaced(std::count_if(tiles.frames.begin(), tiles.frames.end(),
                                    [](int frame) { return frame >= 0; }));
        room_.tileLayers.push_back(std::move(tiles));
    }

    // The layer's size, and what it adds to the tiles of all layers and to
    // the tiles one view draws, checked before its tile data is read.
    void limitTileLayer(const TileLayerData& tiles, const std::string& where) {
        // A layer may state a size of its own, so the limits already applied to the map are
        // applied again here.
        limit(std::max(tiles.columns, tiles.rows), limits::kMapSide, where + ": a side of the layer (tiles)");
        long long cells = static_cast<long long>(tiles.columns) * tiles.rows;
        limit(cells, limits::kMapTiles, where + ": the layer's width x height (tiles)");
        // A view draws the tiles it covers plus a border of one or two.
        int viewWidth = room_.viewWidth > 0 ? room_.viewWidth : std::min(room_.width, kScreenWidth);
        // Without a view height of its own the room's height is used, up to the screen height; the
        // width above follows the same rule.
        int viewHeight = room_.viewHeight > 0 ? room_.viewHeight : std::min(room_.height, kScreenHeight);
        // An upper estimate of the columns drawn, never more than the layer has: a view 640 wide
        // with 32-pixel tiles gives 640 / 32 + 4 = 24. The divisor is at least 1, since
        // requiredPositive refused anything less.
        long long across = std::min<long long>(tiles.columns, viewWidth / tiles.tileWidth + 4);
        long long down = std::min<long long>(tiles.rows, viewHeight / tiles.tileHeight + 4);
        // Adds up over all layers, so many layers that are each small enough can still exceed the
        // limit together.
        visibleTiles_ += across * down;
        limit(visibleTiles_, limits::kVisibleTiles,
              "the number of tiles one view of " + std::to_string(viewWidth) + " x " +
                  std::to_string(viewHeight) + " pixels shows in all tile layers");
    }

    // Raw tile ids (with flip flags) of a layer, exactly columns*rows of them.
    std::vector<std::uint32_t> readTileIds(const Json& layer, const TileLayerData& tiles,
                                           const std::string& where) {
        std::string encoding = text(layer, "encoding", where);
        std::vector<std::uint32_t> gids;
        if (encoding.empty() || encoding == "csv") gids = readTileIdArray(layer, where);
        else if (encoding == "base64") gids = readTileIdBase64(layer, where);
        else refuse(where + " uses unknown tile data encoding " + inQuotes(encoding));

        long long expected = static_cast<long long>(tiles.columns) * tiles.rows;
        // The frames are laid out as columns x rows, so a missing or surplus id would leave the
        // layer and its stated size in disagreement. No padding or cutting is done.
        if (static_cast<long long>(gids.size()) != expected)
            refuse(where + ": tile data has " + std::to_string(gids.size()) + " tiles, expected " +
                   std::to_string(expected) + " (" + std::to_string(tiles.columns) + " x " +
                   std::to_string(tiles.rows) + "); the data is too " +
                   (static_cast<long long>(gids.size()) < expected ? "short" : "long"));
        return gids;
    }

    std::vector<std::uint32_t> readTileIdArray(const Json& layer, const std::string& where) const {
        const Json& data = requiredArray(layer, "data", where);
        std::vector<std::uint32_t> gids;
        gids.reserve(data.size());
        for (const Json& cell : data) {
            // The JSON library stores signed and unsigned integers as separate types, so a
            // non-negative signed value has to be let in too. Fractions, strings and negatives
            // refuse the file.
            if (!cell.is_number_unsigned() && !(cell.is_number_integer() && cell.get<long long>() >= 0))
                refuse(where + ": tile data entry " + shortDump(cell) + " is not a tile id");
            std::uint64_t gid = cell.get<std::uint64_t>();
            // The full 32 bits are allowed because the top four may carry flip flags; a flipped
            // tile is a very large number.
            if (gid > 0xFFFFFFFFu) refuse(where + ": tile id " + shortDump(cell) + " is too large");
            gids.push_back(static_cast<std::uint32_t>(gid));
        }
        return gids;
    }

    // Base64 tile data: little-endian 32-bit ids, uncompressed only.
    std::vector<std::uint32_t> readTileIdBase64(const Json& layer, const std::string& where) {
        std::string compression = text(layer, "compression", where);
        if (!compression.empty())
            refuse(where + " uses " + compression +
                   " compressed tile data, which is not supported; save the map with "
                   "uncompressed tile layer data (CSV or Base64)");
        const Json* data = field(layer, "data");
        if (!data || !data->is_string()) refuse(where + ": base64 tile 'data' must be a string");
        std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(data->get<std::string>());
        if (!bytes) refuse(where + ": tile data is not valid base64");
        // Checked before the division, which would otherwise drop the last one to three bytes
        // unnoticed.
        if (bytes->size() % 4 != 0) refuse(where + ": base64 tile data is not a whole number of tile ids");
        std::vector<std::uint32_t> gids(bytes->size() / 4);
        for (std::size_t i = 0; i < gids.size(); ++i) {
            const std::uint8_t* b = bytes->data() + 4 * i;
            // The lowest byte comes first: 5, 1, 0, 0 gives 5 + 256 = 261. The top byte is made
            // unsigned before its shift, since a flip flag in it would reach the sign bit of an
            // int.
            gids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        }
        return gids;
    }

    // A layer draws from one image: the tileset of its first tile. Tiles of
    // other tilesets, of none, or past the end of their tileset cannot be
    // drawn and are left empty.
    void assignFrames(const std::vector<std::uint32_t>& gids, TileLayerData& tiles,
                      const std::string& where) {
        const Tileset* layerTileset = nullptr;
        long long otherTilesetCells = 0, unknownCells = 0, outsideCells = 0, skippedCells = 0;
        tiles.frames.reserve(gids.size());
        for (std::uint32_t raw : gids) {
            std::uint32_t gid = raw & ~kTileFlagBits;
            const Tileset* tileset = gid == 0 ? nullptr : tilesetFor(gid);
            if (gid != 0 && !tileset) ++unknownCells;
            if (tileset && !layerTileset) layerTileset = tileset;
            if (tileset && tileset->skipped) {
                ++skippedCells;
                tileset = nullptr;
            }
            if (tileset && tileset != layerTileset) {
                ++otherTilesetCells;
                tileset = nullptr;
            }
            long long frame = tileset ? static_cast<long long>(gid - tileset->firstGid) : -1;
            if (tileset && tileset->tileCount >= 0 && frame >= tileset->tileCount) {
                ++outsideCells;
                frame = -1;
            }
            tiles.frames.push_back(static_cast<int>(frame));
        }
        if (layerTileset) tiles.image = layerTileset->image;
        if (unknownCells > 0)
            warn(where + ": " + std::to_string(unknownCells) + " tile ids of no tileset left empty");
        if (skippedCells > 0)
            warn(where + ": " + std::to_string(skippedCells) + " tiles of skipped tilesets left empty");
        if (outsideCells > 0)
            warn(where + ": " + std::to_string(outsideCells) + " tiles lie past the end of tileset " +
                 inQuotes(tiles.image) + " (" + std::to_string(layerTileset->tileCount) +
                 " tiles); left empty");
        if (otherTilesetCells > 0)
            warn(where + " draws from " + inQuotes(tiles.image) + " only (one tileset per layer); " +
                 std::to_string(otherTilesetCells) + " tiles of other tilesets left empty");
    }

    // --- Image layers.

    void readImageLayer(const Json& layer, const std::string& where, const Placement& placement) {
        // Taken before anything can skip the layer, so a skipped layer keeps its number and those
        // after it do not move to another background slot. Layers that choose their slot by
        // property count as well.
        int order = imageLayerCount_++;
        BackgroundData background;
        background.image = baseName(text(layer, "image", where));
        if (background.image.empty()) {
            warn(where + " has no image; skipped");
            return;
        }
        std::vector<Setting> props = properties(layer, where);
        std::optional<double> chosen = numberSetting(props, "background", where);
        if (chosen) {
            // The range is tested before the cast, so the cast only sees values from 0 to just
            // under 4. Comparing with the cast value then catches fractions such as 1.5.
            if (*chosen < 0 || *chosen >= kBackgroundLayers || *chosen != static_cast<int>(*chosen)) {
                warn(where + ": property 'background' must be 0, 1, 2 or 3; skipped");
                return;
            }
            background.layer = static_cast<int>(*chosen);
        } else if (order < kBackgroundLayers) {
            // Nothing here checks whether another layer already took this slot by property; both
            // entries are then stored.
            background.layer = order;
        } else {
            warn(where + " is image layer " + std::to_string(order + 1) +
                 "; only 4 background layers exist; skipped");
            return;
        }
        background.x = placement.offsetX;  // checked with the layer's offset
        background.y = placement.offsetY;
        background.repeatX = boolean(layer, "repeatx", false, where);
        background.repeatY = boolean(layer, "repeaty", false, where);
        background.visible = placement.visible;
        room_.backgrounds.push_back(std::move(background));
    }
};

bool readRoom(const std::string& text, const std::string& sourceName,
              std::optional<std::filesystem::path> mapFolder, RoomData& out, std::string& error,
              std::vector<std::filesystem::path> alsoAllowed = {}) {
    try {
        out = RoomReader(sourceName, std::move(mapFolder), std::move(alsoAllowed)).read(text);
        error.clear();
        return true;
    } catch (const RoomRefused& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // A safety net: any surprise in the JSON library still only refuses the file.
        error = sourceName + ": cannot read the map: " + e.what();
    }
    out = RoomData{};
    return false;
}

}  // namespace

bool parseRoomJson(const std::string& text, const std::string& sourceName, RoomData& out,
                   std::string& error) {
    // Without a folder, external tilesets are named after their files and nothing is read from
    // disk.
    return readRoom(text, sourceName, std::nullopt, out, error);
}

bool loadRoomFile(const std::string& path, RoomData& out, std::string& error,
                  const std::vector<std::filesystem::path>& alsoAllowed) {
    std::string why;
    std::optional<std::string> text = readRegularFile(path, limits::kFileBytes, why);
    if (!text) {
        out = RoomData{};
        error = path + ": " + why;
        return false;
    }
    return readRoom(*text, path, std::filesystem::path(path).parent_path(), out, error, alsoAllowed);
}

}  // namespace bh
