// Loads rooms from Tiled JSON maps (.json / .tmj, Tiled 1.2 to 1.10).
//
// Problems the room cannot be built without (not JSON, missing map size,
// broken tile data, unsupported map kinds) refuse the whole file. Things
// the engine cannot use (objects without a kind, templates, unknown layer
// types, wrongly typed optional values) are skipped with a warning in
// RoomData::warnings, so a designer still gets a playable room.
#include "engine/room_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace bh {
namespace {

// Ordered, so properties written in the old object form keep file order.
using Json = nlohmann::ordered_json;

// Tiled stores flipping and rotation in the top four bits of a tile id.
constexpr std::uint32_t kTileFlagBits = 0xF0000000u;
constexpr int kBackgroundLayers = 4;

// Thrown inside the reader to refuse a file; never leaves this file.
struct RoomRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "../art/sky.png" -> "sky". Handles both slash styles, since maps get
// edited on Windows too.
std::string baseName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string extensionOf(const std::string& path)
{
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard base64 alphabet; whitespace is ignored, '=' may only end the text.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text)
{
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
        if (value < 0 || sawPadding) return std::nullopt;
        bits = ((bits << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    return bytes;
}

// nlohmann messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionTag(const std::string& message)
{
    std::size_t end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

struct Tileset {
    std::uint32_t firstGid = 0;
    std::string image;
};

// Offset and visibility inherited from enclosing group layers.
struct Placement {
    double offsetX = 0, offsetY = 0;
    bool visible = true;
};

class RoomReader {
public:
    // `mapFolder` is where external tilesets are looked up; without one,
    // an external tileset is named after its file.
    RoomReader(std::string sourceName, std::optional<std::filesystem::path> mapFolder)
        : source_(std::move(sourceName)), mapFolder_(std::move(mapFolder)) {}

    RoomData read(const std::string& json)
    {
        Json map = parseJson(json);
        room_.name = baseName(source_);
        readMapShape(map);
        readMapProperties(map);
        readTilesets(map);
        readLayerList(map, "layers", "map", Placement{});
        return std::move(room_);
    }

private:
    std::string source_;
    std::optional<std::filesystem::path> mapFolder_;
    RoomData room_;
    std::vector<Tileset> tilesets_;  // sorted by firstGid
    int tileWidth_ = 0, tileHeight_ = 0;
    int mapColumns_ = 0, mapRows_ = 0;
    int imageLayerCount_ = 0;

    [[noreturn]] void refuse(const std::string& problem) const
    {
        throw RoomRefused(source_ + ": " + problem);
    }

    void warn(const std::string& problem) { room_.warnings.push_back(source_ + ": " + problem); }

    Json parseJson(const std::string& json) const
    {
        try {
            Json map = Json::parse(json);
            if (!map.is_object()) refuse("not a Tiled map (the JSON top level is not an object)");
            return map;
        } catch (const Json::parse_error& e) {
            refuse("not valid JSON: " + withoutExceptionTag(e.what()));
        }
    }

    // --- Field readers. Optional fields fall back (with a warning when the
    // type is wrong); required ones refuse the file.

    const Json* field(const Json& object, const char* key) const
    {
        auto it = object.find(key);
        return (it == object.end() || it->is_null()) ? nullptr : &*it;
    }

    double number(const Json& object, const char* key, double fallback, const std::string& where)
    {
        const Json* value = field(object, key);
        if (!value) return fallback;
        if (value->is_number()) return value->get<double>();
        warn(where + ": " + inQuotes(key) + " is not a number; ignored");
        return fallback;
    }

    int integer(const Json& object, const char* key, int fallback, const std::string& where)
    {
        const Json* value = field(object, key);
        if (!value) return fallback;
        if (value->is_number_integer() && value->get<long long>() >= INT_MIN &&
            value->get<long long>() <= INT_MAX)
            return value->get<int>();
        warn(where + ": " + inQuotes(key) + " is not a whole number; ignored");
        return fallback;
    }

    bool boolean(const Json& object, const char* key, bool fallback, const std::string& where)
    {
        const Json* value = field(object, key);
        if (!value) return fallback;
        if (value->is_boolean()) return value->get<bool>();
        warn(where + ": " + inQuotes(key) + " is not true/false; ignored");
        return fallback;
    }

    std::string text(const Json& object, const char* key, const std::string& where)
    {
        const Json* value = field(object, key);
        if (!value) return "";
        if (value->is_string()) return value->get<std::string>();
        warn(where + ": " + inQuotes(key) + " is not a string; ignored");
        return "";
    }

    int requiredPositive(const Json& object, const char* key, const std::string& where) const
    {
        const Json* value = field(object, key);
        if (!value) refuse(where + " has no " + inQuotes(key));
        if (!value->is_number_integer() || value->get<long long>() <= 0 ||
            value->get<long long>() > INT_MAX)
            refuse(where + ": " + inQuotes(key) + " must be a positive whole number, not " +
                   value->dump());
        return value->get<int>();
    }

    const Json& requiredArray(const Json& object, const char* key, const std::string& where) const
    {
        const Json* value = field(object, key);
        if (!value) refuse(where + " has no " + inQuotes(key));
        if (!value->is_array()) refuse(where + ": " + inQuotes(key) + " must be an array");
        return *value;
    }

    // --- Custom properties.

    // Tiled's property types: string, int, float, bool, color, file, object,
    // class. An empty type (old maps without "propertytypes") follows the JSON value.
    std::optional<SettingValue> settingValue(const std::string& type, const Json& value,
                                             const std::string& where)
    {
        if (type == "class") {
            warn(where + " is a class-typed property (not supported); skipped");
            return std::nullopt;
        }
        if ((type == "string" || type == "color" || type == "file" || type.empty()) &&
            value.is_string())
            return value.get<std::string>();
        if (type == "object" && value.is_number_integer())
            return std::to_string(value.get<long long>());
        if ((type == "int" || type.empty()) && value.is_number_integer())
            return value.get<long long>();
        if ((type == "float" || type.empty()) && value.is_number()) return value.get<double>();
        if ((type == "bool" || type.empty()) && value.is_boolean()) return value.get<bool>();
        warn(where + " has type " + inQuotes(type) + " but value " + value.dump() + "; skipped");
        return std::nullopt;
    }

    void addSetting(std::vector<Setting>& settings, const std::string& name,
                    const std::string& type, const Json& value, const std::string& where)
    {
        auto converted = settingValue(type, value, "property " + inQuotes(name) + " of " + where);
        if (converted) settings.push_back({name, *converted});
    }

    // Reads the "properties" of a map, layer or object, in file order. Accepts
    // the array form [{name, type, value}] and the old object form
    // {"name": value} with a separate "propertytypes" object.
    std::vector<Setting> properties(const Json& owner, const std::string& where)
    {
        std::vector<Setting> settings;
        const Json* props = field(owner, "properties");
        if (!props) return settings;
        if (props->is_array()) {
            for (const Json& prop : *props) {
                if (!prop.is_object() || !prop.contains("name") || !prop["name"].is_string() ||
                    !prop.contains("value")) {
                    warn(where + ": a property without name or value; skipped");
                    continue;
                }
                addSetting(settings, prop["name"].get<std::string>(),
                           text(prop, "type", where), prop["value"], where);
            }
        } else if (props->is_object()) {
            const Json* types = field(owner, "propertytypes");
            for (const auto& [name, value] : props->items()) {
                std::string type;
                if (types && types->is_object() && types->contains(name) &&
                    (*types)[name].is_string())
                    type = (*types)[name].get<std::string>();
                addSetting(settings, name, type, value, where);
            }
        } else {
            warn(where + ": 'properties' is neither an array nor an object; ignored");
        }
        return settings;
    }

    static const Setting* findSetting(const std::vector<Setting>& settings, const std::string& name)
    {
        for (const Setting& s : settings)
            if (s.name == name) return &s;
        return nullptr;
    }

    std::optional<double> numberSetting(const std::vector<Setting>& settings,
                                        const std::string& name, const std::string& where)
    {
        const Setting* s = findSetting(settings, name);
        if (!s) return std::nullopt;
        if (auto* i = std::get_if<long long>(&s->value)) return static_cast<double>(*i);
        if (auto* d = std::get_if<double>(&s->value)) return *d;
        warn(where + ": property " + inQuotes(name) + " should be a number; ignored");
        return std::nullopt;
    }

    std::optional<bool> boolSetting(const std::vector<Setting>& settings,
                                    const std::string& name, const std::string& where)
    {
        const Setting* s = findSetting(settings, name);
        if (!s) return std::nullopt;
        if (auto* b = std::get_if<bool>(&s->value)) return *b;
        warn(where + ": property " + inQuotes(name) + " should be a bool; ignored");
        return std::nullopt;
    }

    std::optional<std::string> stringSetting(const std::vector<Setting>& settings,
                                             const std::string& name, const std::string& where)
    {
        const Setting* s = findSetting(settings, name);
        if (!s) return std::nullopt;
        if (auto* str = std::get_if<std::string>(&s->value)) return *str;
        warn(where + ": property " + inQuotes(name) + " should be a string; ignored");
        return std::nullopt;
    }

    // View sizes are whole, non-negative pixels.
    int viewSize(const std::vector<Setting>& settings, const std::string& name)
    {
        double value = numberSetting(settings, name, "map").value_or(0);
        if (value >= 0 && value <= INT_MAX) return static_cast<int>(value);
        warn("map: property " + inQuotes(name) + " must not be negative; ignored");
        return 0;
    }

    // --- Map.

    void readMapShape(const Json& map)
    {
        if (const Json* orientation = field(map, "orientation")) {
            if (!orientation->is_string())
                refuse("'orientation' must be a string");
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
        long long width = static_cast<long long>(mapColumns_) * tileWidth_;
        long long height = static_cast<long long>(mapRows_) * tileHeight_;
        if (width > INT_MAX || height > INT_MAX)
            refuse("the map is too large (" + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels)");
        room_.width = static_cast<int>(width);
        room_.height = static_cast<int>(height);
        requiredArray(map, "layers", "map");
    }

    void readMapProperties(const Json& map)
    {
        std::vector<Setting> props = properties(map, "map");
        if (auto speed = numberSetting(props, "speed", "map")) {
            if (*speed > 0)
                room_.speed = *speed;
            else
                warn("map: property 'speed' must be above 0; using 60");
        }
        room_.viewWidth = viewSize(props, "view_width");
        room_.viewHeight = viewSize(props, "view_height");
        room_.viewFollow = stringSetting(props, "view_follow", "map").value_or("");
        room_.viewBorderX = numberSetting(props, "view_border_x", "map").value_or(0);
        room_.viewBorderY = numberSetting(props, "view_border_y", "map").value_or(0);
        room_.start = stringSetting(props, "start", "map").value_or("");
        room_.persistent = boolSetting(props, "persistent", "map").value_or(false);
    }

    // --- Tilesets.

    void readTilesets(const Json& map)
    {
        const Json* list = field(map, "tilesets");
        if (!list) return;
        if (!list->is_array()) {
            warn("map: 'tilesets' is not an array; ignored");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            std::string where = "tileset " + std::to_string(i + 1);
            if (!entry.is_object()) {
                warn(where + " is not an object; skipped");
                continue;
            }
            int firstGid = integer(entry, "firstgid", 0, where);
            if (firstGid <= 0) {
                warn(where + " has no valid 'firstgid'; skipped");
                continue;
            }
            std::string source = text(entry, "source", where);
            std::string image = source.empty() ? text(entry, "name", where)
                                               : externalTilesetName(source);
            tilesets_.push_back({static_cast<std::uint32_t>(firstGid), image});
        }
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    }

    // The image name of a tileset kept in its own file. Only JSON tileset
    // files can be read; anything else is named after its file.
    std::string externalTilesetName(const std::string& source)
    {
        std::string fallback = baseName(source);
        std::string ext = extensionOf(source);
        if (ext != ".json" && ext != ".tsj") {
            warn("external tileset " + inQuotes(source) + " is not a JSON tileset; using " +
                 inQuotes(fallback) + " as its image name");
            return fallback;
        }
        if (!mapFolder_) return fallback;

        std::filesystem::path path = *mapFolder_ / source;
        std::optional<std::string> content = readTextFile(path);
        if (!content) {
            warn("cannot read external tileset " + path.string() + "; using " + inQuotes(fallback) +
                 " as its image name");
            return fallback;
        }
        Json tileset = Json::parse(*content, nullptr, /*allow_exceptions=*/false);
        if (tileset.is_object() && tileset.contains("name") && tileset["name"].is_string())
            return tileset["name"].get<std::string>();
        warn("external tileset " + path.string() + " has no name; using " + inQuotes(fallback) +
             " as its image name");
        return fallback;
    }

    // The tileset a (flag-free) tile id belongs to, or null.
    const Tileset* tilesetFor(std::uint32_t gid) const
    {
        const Tileset* found = nullptr;
        for (const Tileset& t : tilesets_)
            if (t.firstGid <= gid) found = &t;
        return found;
    }

    // --- Layers.

    void readLayerList(const Json& owner, const char* key, const std::string& where,
                       const Placement& parent)
    {
        const Json& layers = requiredArray(owner, key, where);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_object()) {
                warn(where + ": layer " + std::to_string(i + 1) + " is not an object; skipped");
                continue;
            }
            readLayer(layers[i], parent);
        }
    }

    void readLayer(const Json& layer, const Placement& parent)
    {
        std::string name = text(layer, "name", "a layer");
        std::string where = "layer " + inQuotes(name);
        Placement placement;
        placement.offsetX = parent.offsetX + number(layer, "offsetx", 0, where);
        placement.offsetY = parent.offsetY + number(layer, "offsety", 0, where);
        placement.visible = parent.visible && boolean(layer, "visible", true, where);

        std::string type = text(layer, "type", where);
        if (type == "group")
            readLayerList(layer, "layers", "group " + where, placement);
        else if (type == "objectgroup")
            readObjectLayer(layer, where, placement);
        else if (type == "tilelayer")
            readTileLayer(layer, name, where, placement);
        else if (type == "imagelayer")
            readImageLayer(layer, where, placement);
        else
            warn(where + " has unknown type " + inQuotes(type) + "; skipped");
    }

    // --- Object layers.

    void readObjectLayer(const Json& layer, const std::string& where, const Placement& placement)
    {
        for (const Json& object : requiredArray(layer, "objects", where)) {
            if (!object.is_object()) {
                warn(where + ": an object that is not a JSON object; skipped");
                continue;
            }
            readObject(object, placement);
        }
    }

    static bool isPathShape(const Json& object)
    {
        return object.contains("polyline") || object.contains("polygon");
    }

    void readObject(const Json& object, const Placement& placement)
    {
        PlacedObject placed;
        placed.id = integer(object, "id", 0, "an object");
        std::string where = "object " + std::to_string(placed.id);
        if (object.contains("template")) {
            warn(where + " uses an external template (not supported); skipped");
            return;
        }
        placed.name = text(object, "name", where);
        placed.kind = text(object, "type", where);
        if (placed.kind.empty()) placed.kind = text(object, "class", where);
        placed.x = placement.offsetX + number(object, "x", 0, where);
        placed.y = placement.offsetY + number(object, "y", 0, where);

        if (isPathShape(object) && !placed.name.empty()) {
            if (!placed.kind.empty())
                warn(where + " is the path " + inQuotes(placed.name) + "; its kind " +
                     inQuotes(placed.kind) + " is ignored");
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
        placed.settings = properties(object, where);
        room_.objects.push_back(std::move(placed));
    }

    // Tiled stores path points relative to the object's position.
    void readPath(const Json& object, const PlacedObject& placed, const std::string& where)
    {
        PathData path;
        path.name = placed.name;
        const Json* polyline = field(object, "polyline");
        path.closed = polyline == nullptr;
        const Json* points = polyline ? polyline : field(object, "polygon");
        if (!points || !points->is_array()) {
            warn(where + ": path points are not an array; skipped");
            return;
        }
        for (const Json& point : *points) {
            if (!point.is_object() || !point.contains("x") || !point.contains("y") ||
                !point["x"].is_number() || !point["y"].is_number()) {
                warn(where + ": a path point without numeric x and y; path skipped");
                return;
            }
            path.points.emplace_back(placed.x + point["x"].get<double>(),
                                     placed.y + point["y"].get<double>());
        }
        room_.paths.push_back(std::move(path));
    }

    // --- Tile layers.

    void readTileLayer(const Json& layer, const std::string& name, const std::string& where,
                       const Placement& placement)
    {
        if (layer.contains("chunks"))
            refuse(where + " is chunked, as in infinite maps; only fixed-size maps are supported");
        TileLayerData tiles;
        tiles.name = name;
        tiles.columns = layer.contains("width") ? requiredPositive(layer, "width", where)
                                                : mapColumns_;
        tiles.rows = layer.contains("height") ? requiredPositive(layer, "height", where)
                                              : mapRows_;
        tiles.tileWidth = tileWidth_;
        tiles.tileHeight = tileHeight_;
        tiles.visible = placement.visible;
        tiles.offsetX = placement.offsetX;
        tiles.offsetY = placement.offsetY;

        std::vector<std::uint32_t> gids = readTileIds(layer, tiles, where);
        assignFrames(gids, tiles, where);

        std::vector<Setting> props = properties(layer, where);
        tiles.depth = numberSetting(props, "depth", where).value_or(1000);
        tiles.solid = boolSetting(props, "solid", where).value_or(false);
        std::string kind = stringSetting(props, "kind", where).value_or("");
        if (!kind.empty()) tiles.solidKind = kind;
        room_.tileLayers.push_back(std::move(tiles));
    }

    // Raw tile ids (with flip flags) of a layer, exactly columns*rows of them.
    std::vector<std::uint32_t> readTileIds(const Json& layer, const TileLayerData& tiles,
                                           const std::string& where)
    {
        std::string encoding = text(layer, "encoding", where);
        std::vector<std::uint32_t> gids;
        if (encoding.empty() || encoding == "csv")
            gids = readTileIdArray(layer, where);
        else if (encoding == "base64")
            gids = readTileIdBase64(layer, where);
        else
            refuse(where + " uses unknown tile data encoding " + inQuotes(encoding));

        long long expected = static_cast<long long>(tiles.columns) * tiles.rows;
        if (static_cast<long long>(gids.size()) != expected)
            refuse(where + ": tile data has " + std::to_string(gids.size()) + " tiles, expected " +
                   std::to_string(expected) + " (" + std::to_string(tiles.columns) + " x " +
                   std::to_string(tiles.rows) + "); the data is too " +
                   (static_cast<long long>(gids.size()) < expected ? "short" : "long"));
        return gids;
    }

    std::vector<std::uint32_t> readTileIdArray(const Json& layer, const std::string& where) const
    {
        const Json& data = requiredArray(layer, "data", where);
        std::vector<std::uint32_t> gids;
        gids.reserve(data.size());
        for (const Json& cell : data) {
            if (!cell.is_number_unsigned() && !(cell.is_number_integer() && cell.get<long long>() >= 0))
                refuse(where + ": tile data entry " + cell.dump() + " is not a tile id");
            std::uint64_t gid = cell.get<std::uint64_t>();
            if (gid > 0xFFFFFFFFu) refuse(where + ": tile id " + cell.dump() + " is too large");
            gids.push_back(static_cast<std::uint32_t>(gid));
        }
        return gids;
    }

    // Base64 tile data: little-endian 32-bit ids, uncompressed only.
    std::vector<std::uint32_t> readTileIdBase64(const Json& layer, const std::string& where)
    {
        std::string compression = text(layer, "compression", where);
        if (!compression.empty())
            refuse(where + " uses " + compression +
                   " compressed tile data, which is not supported; save the map with "
                   "uncompressed tile layer data (CSV or Base64)");
        const Json* data = field(layer, "data");
        if (!data || !data->is_string()) refuse(where + ": base64 tile 'data' must be a string");
        std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(data->get<std::string>());
        if (!bytes) refuse(where + ": tile data is not valid base64");
        if (bytes->size() % 4 != 0)
            refuse(where + ": base64 tile data is not a whole number of tile ids");
        std::vector<std::uint32_t> gids(bytes->size() / 4);
        for (std::size_t i = 0; i < gids.size(); ++i) {
            const std::uint8_t* b = bytes->data() + 4 * i;
            gids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        }
        return gids;
    }

    // A layer draws from one image: the tileset of its first tile. Tiles of
    // other tilesets (or of none) cannot be drawn and are left empty.
    void assignFrames(const std::vector<std::uint32_t>& gids, TileLayerData& tiles,
                      const std::string& where)
    {
        const Tileset* layerTileset = nullptr;
        int otherTilesetCells = 0, unknownCells = 0;
        tiles.frames.reserve(gids.size());
        for (std::uint32_t raw : gids) {
            std::uint32_t gid = raw & ~kTileFlagBits;
            const Tileset* tileset = gid == 0 ? nullptr : tilesetFor(gid);
            if (gid != 0 && !tileset) ++unknownCells;
            if (tileset && !layerTileset) layerTileset = tileset;
            if (tileset && tileset != layerTileset) {
                ++otherTilesetCells;
                tileset = nullptr;
            }
            tiles.frames.push_back(tileset ? static_cast<int>(gid - tileset->firstGid) : -1);
        }
        if (layerTileset) tiles.image = layerTileset->image;
        if (unknownCells > 0)
            warn(where + ": " + std::to_string(unknownCells) + " tile ids of no tileset left empty");
        if (otherTilesetCells > 0)
            warn(where + " draws from " + inQuotes(tiles.image) + " only (one tileset per layer); " +
                 std::to_string(otherTilesetCells) + " tiles of other tilesets left empty");
    }

    // --- Image layers.

    void readImageLayer(const Json& layer, const std::string& where, const Placement& placement)
    {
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
            if (*chosen < 0 || *chosen >= kBackgroundLayers || *chosen != static_cast<int>(*chosen)) {
                warn(where + ": property 'background' must be 0, 1, 2 or 3; skipped");
                return;
            }
            background.layer = static_cast<int>(*chosen);
        } else if (order < kBackgroundLayers) {
            background.layer = order;
        } else {
            warn(where + " is image layer " + std::to_string(order + 1) +
                 "; only 4 background layers exist; skipped");
            return;
        }
        background.x = placement.offsetX;
        background.y = placement.offsetY;
        background.repeatX = boolean(layer, "repeatx", false, where);
        background.repeatY = boolean(layer, "repeaty", false, where);
        background.visible = placement.visible;
        room_.backgrounds.push_back(std::move(background));
    }
};

bool readRoom(const std::string& text, const std::string& sourceName,
              std::optional<std::filesystem::path> mapFolder, RoomData& out, std::string& error)
{
    try {
        out = RoomReader(sourceName, std::move(mapFolder)).read(text);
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
                   std::string& error)
{
    return readRoom(text, sourceName, std::nullopt, out, error);
}

bool loadRoomFile(const std::string& path, RoomData& out, std::string& error)
{
    std::optional<std::string> text = readTextFile(path);
    if (!text) {
        out = RoomData{};
        error = path + ": cannot open the file";
        return false;
    }
    return readRoom(*text, path, std::filesystem::path(path).parent_path(), out, error);
}

}  // namespace bh
