/*
 * Turns the JSON descriptions below a data folder into in-memory records of images, fonts and
 * sounds, which the rest of the engine then looks up by name or id. Loading passes each
 * description through a bounded file read, then a key reader that checks types and ranges and
 * gathers its complaints, so bad data ends in a warning and a default, placeholder or skipped
 * entry instead of an exception from a wrong type. Images live in a vector whose index is their
 * id, with a name-to-id map beside it that must stay in step. Image lookups can add placeholders
 * after loading, while font and sound lookups only read.
 */
#include "engine/assets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"

namespace bh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Descriptions are small; anything larger is not one.
constexpr std::uintmax_t kMaxDescriptionBytes = 1 << 20;
// Bounds of the numbers in a description, far above any real image or font.
constexpr int kMaxImageSide = 16384;
constexpr int kMaxFrames = 4096;
// Also keeps mask values well inside the range of int, so the later casts from double are defined.
constexpr double kMaxOffset = 65536;  // origin and mask, pixels either way
constexpr double kMaxSpeed = 1000;    // animation frames per game frame
constexpr int kMaxFontSize = 1000;
constexpr double kMaxSoundSeconds = 24 * 3600;

// Reads a JSON object from a regular file; false (with the reason) for a
// folder, a missing, oversized or unreadable file, or anything but an object.
bool readJson(const fs::path& file, json& out, std::string& why) {
    // The filesystem calls take an error code so that a failure becomes a reason in `why` rather
    // than an exception. Each failing return assigns the reason first, then yields false through
    // the comma operator.
    std::error_code ec;
    if (fs::is_directory(file, ec)) return why = "is a folder", false;
    if (!fs::is_regular_file(file, ec)) return why = "is not a readable file", false;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxDescriptionBytes) return why = "is larger than a description can be", false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return why = "cannot be read", false;
    // The last argument turns parse exceptions off; bad syntax gives a discarded value, which has
    // to be tested before the object check.
    out = json::parse(in, nullptr, false);
    if (out.is_discarded()) return why = "is not valid JSON", false;
    if (!out.is_object()) return why = "is not a JSON object", false;
    return true;
}

bool isNumberWithin(const json& v, double bound) {
    // The type test must come first, because get<double>() throws on a string or null. The bound
    // is inclusive and applies to both signs.
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= bound;
}

bool isRect(const json& m) {
    return m.is_array() && m.size() == 4 &&
           std::all_of(m.begin(), m.end(), [](const json& v) { return isNumberWithin(v, kMaxOffset); });
}

// "masks": one entry per frame, [l, t, r, b] or null for a frame that never
// collides. A list that does not fit the frames is dropped as a whole.
void readFrameMasks(const json& j, SpriteInfo& s) {
    if (!j.contains("masks")) return;
    const json& list = j["masks"];
    // Compares with s.frames, so the frame count must already have been read. The per-frame list
    // ends up either empty or exactly one entry per frame, never partly filled.
    bool fits = list.is_array() && (int)list.size() == s.frames &&
                std::all_of(list.begin(), list.end(), [](const json& m) { return m.is_null() || isRect(m); });
    if (!fits) {
        reportf(DiagLevel::Warning, "assets",
                "assets: image '%s': \"masks\" needs one [l, t, r, b] or null per frame; ignored\n",
                s.name.c_str());
        return;
    }
    for (const json& m : list) {
        // A null entry keeps the default rectangle, whose right edge of -1 lies left of 0, which
        // makes it empty. Fractions are cut toward zero: 3.7 becomes 3 and -3.7 becomes -3.
        MaskRect r;
        if (!m.is_null())
            r = {(int)m[0].get<double>(), (int)m[1].get<double>(), (int)m[2].get<double>(),
                 (int)m[3].get<double>()};
        s.frameMasks.push_back(r);
    }
}

// Reads the keys of one description with checked types. Every problem is
// collected; the caller gives one diagnostic for all of them.
class Description {
public:
    // Keeps a reference, not a copy, so the JSON value must outlive this reader.
    explicit Description(const json& j) : j(j) {}

    int whole(const char* key, int fallback, int lo, int hi) {
        const json* v = find(key);
        if (!v) return fallback;
        // A number written as 16.0 is stored as floating point and is refused here. With "frames":
        // 0 the range 1 to 4096 fails, so the fallback 1 is returned and the problem is recorded.
        if (v->is_number_integer() && v->get<long long>() >= lo && v->get<long long>() <= hi)
            return v->get<int>();
        return bad(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)), fallback;
    }
    double number(const char* key, double fallback, double bound) {
        const json* v = find(key);
        if (!v) return fallback;
        if (isNumberWithin(*v, bound)) return v->get<double>();
        return bad(key, "a number"), fallback;
    }
    bool flag(const char* key, bool fallback) {
        const json* v = find(key);
        if (!v) return fallback;
        if (v->is_boolean()) return v->get<bool>();
        return bad(key, "true or false"), fallback;
    }
    std::string text(const char* key) {
        const json* v = find(key);
        // Unlike the other readers, a missing key counts as a problem here; the empty result tells
        // the caller that there is no usable name.
        if (!v) return bad(key, "given"), "";
        if (v->is_string() && !v->get_ref<const std::string&>().empty()) return v->get<std::string>();
        return bad(key, "a file name"), "";
    }
    // An array of `n` numbers, each within `bound` either way.
    bool numbers(const char* key, size_t n, double bound, double* out) {
        const json* v = find(key);
        if (!v) return false;
        bool ok = v->is_array() && v->size() == n;
        // All elements are checked before any is copied, so `out` is untouched when the result is
        // false and callers must not read it then.
        for (size_t i = 0; ok && i < n; ++i) ok = isNumberWithin((*v)[i], bound);
        if (!ok) return bad(key, std::to_string(n) + " numbers"), false;
        for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<double>();
        return true;
    }
    bool broken() const { return !problems.empty(); }
    const std::string& problemText() const { return problems; }

private:
    const json& j;
    std::string problems;
    const json* find(const char* key) const {
        // An absent key gives a null pointer, but a key holding JSON null is found, so it is
        // reported as having the wrong type instead of silently taking the fallback.
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    void bad(const char* key, const std::string& wanted) {
        problems += (problems.empty() ? "" : ", ") + std::string("'") + key + "' is not " + wanted;
    }
};

// One image description; a broken one keeps the image as a placeholder.
SpriteInfo readSprite(const fs::path& jsonFile) {
    SpriteInfo s;
    s.name = jsonFile.stem().string();
    json j;
    std::string why;
    if (!readJson(jsonFile, j, why)) {
        reportf(DiagLevel::Warning, "assets", "assets: image '%s': %s %s; shown as a placeholder\n",
                s.name.c_str(), jsonFile.string().c_str(), why.c_str());
        s.placeholder = true;
        return s;
    }
    Description d(j);
    s.frames = d.whole("frames", 1, 1, kMaxFrames);
    s.width = d.whole("width", 16, 1, kMaxImageSide);
    s.height = d.whole("height", 16, 1, kMaxImageSide);
    double origin[2];
    if (d.numbers("origin", 2, kMaxOffset, origin)) {
        s.originX = origin[0];
        s.originY = origin[1];
    }
    // The default mask covers the whole frame and so depends on the size read above; edges are
    // inclusive, so a width of 32 gives a right edge of 31.
    s.maskLeft = 0;
    s.maskTop = 0;
    s.maskRight = s.width - 1;
    s.maskBottom = s.height - 1;
    double mask[4];
    if (d.numbers("mask", 4, kMaxOffset, mask)) {
        s.maskLeft = (int)mask[0];
        s.maskTop = (int)mask[1];
        s.maskRight = (int)mask[2];
        s.maskBottom = (int)mask[3];
    }
    s.speed = d.number("speed", 1, kMaxSpeed);
    if (d.broken()) {
        reportf(DiagLevel::Warning, "assets", "assets: image '%s': %s: %s; shown as a placeholder\n",
                s.name.c_str(), jsonFile.string().c_str(), d.problemText().c_str());
        // The sizes, origin and mask that did read correctly are kept, so the placeholder still
        // has usable dimensions; the PNG path stays empty.
        s.placeholder = true;
        return s;
    }
    readFrameMasks(j, s);
    fs::path png = jsonFile;
    png.replace_extension(".png");
    std::error_code ec;
    if (fs::is_regular_file(png, ec)) {
        s.png = png.string();
    } else {
        reportf(DiagLevel::Warning, "assets", "assets: image '%s' has no %s; shown as a placeholder\n",
                s.name.c_str(), png.string().c_str());
        s.placeholder = true;
    }
    return s;
}

FontInfo readFont(const fs::path& jsonFile) {
    FontInfo f;
    f.name = jsonFile.stem().string();
    json j;
    std::string why;
    if (!readJson(jsonFile, j, why)) {
        reportf(DiagLevel::Warning, "assets", "assets: font '%s': %s %s; the fallback font is used\n",
                f.name.c_str(), jsonFile.string().c_str(), why.c_str());
        return f;
    }
    Description d(j);
    std::string file = d.text("file");
    // A bad size alone leaves the font usable: the file is kept and the size stays at its default
    // of 16.
    f.size = d.whole("size", f.size, 1, kMaxFontSize);
    if (d.broken())
        reportf(DiagLevel::Warning, "assets", "assets: font '%s': %s: %s; %s\n", f.name.c_str(),
                jsonFile.string().c_str(), d.problemText().c_str(),
                file.empty() ? "the fallback font is used" : "defaults used");
    // The font file is resolved against the folder of its own description.
    if (!file.empty()) f.file = (jsonFile.parent_path() / file).string();
    return f;
}

}  // namespace

void Assets::load(const std::string& dataDir) {
    dir = dataDir;
    std::error_code ec;
    fs::path images = fs::path(dataDir) / "assets" / "images";
    std::vector<fs::path> files;
    // A folder that cannot be opened sets the error code and yields an end iterator, so the loop
    // simply does not run.
    for (auto& e : fs::directory_iterator(images, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified and ids are handed out in the order of insertion. Fonts need
    // no such sort, being keyed by name.
    std::sort(files.begin(), files.end());  // the same ids on every machine
    for (auto& f : files) addSprite(readSprite(f));

    fs::path fontsDir = fs::path(dataDir) / "assets" / "fonts";
    for (auto& e : fs::directory_iterator(fontsDir, ec)) {
        if (e.path().extension() != ".json") continue;
        FontInfo f = readFont(e.path());
        fonts[f.name] = f;
    }

    fs::path audioFile = fs::path(dataDir) / "assets" / "audio.json";
    json audio;
    std::string why;
    // Having no sound list is accepted without a warning. This returns from the whole load, so
    // anything added after the sounds would be skipped too.
    if (!fs::exists(audioFile, ec)) return;
    if (!readJson(audioFile, audio, why)) {
        reportf(DiagLevel::Warning, "assets", "assets: %s %s; no sounds\n", audioFile.string().c_str(),
                why.c_str());
        return;
    }
    for (auto& [name, v] : audio.items()) {
        if (!v.is_object()) {
            reportf(DiagLevel::Warning, "assets",
                    "assets: sound '%s': the description is not a JSON object; skipped\n", name.c_str());
            continue;
        }
        Description d(v);
        std::string file = d.text("file");
        SoundInfo s;
        s.name = name;
        s.seconds = d.number("seconds", 0.0, kMaxSoundSeconds);
        // The bound check lets negative numbers through, so a length of -5 becomes 0 without a
        // diagnostic.
        if (s.seconds < 0) s.seconds = 0;
        s.music = d.flag("music", false);
        if (d.broken())
            reportf(DiagLevel::Warning, "assets", "assets: sound '%s': %s; %s\n", name.c_str(),
                    d.problemText().c_str(), file.empty() ? "skipped" : "defaults used");
        if (file.empty()) continue;
        // Sound paths start at the assets folder.
        s.file = (fs::path(dataDir) / "assets" / file).string();
        soundsByName[name] = s;
    }
}

SpriteId Assets::addSprite(SpriteInfo info) {
    auto it = spriteIds.find(info.name);
    if (it != spriteIds.end()) {
        // Registering a known name again replaces its description in place, so ids already handed
        // out stay valid and now show the new one.
        sprites[(size_t)it->second] = std::move(info);
        return it->second;
    }
    SpriteId id = (SpriteId)sprites.size();
    // The name must be stored before the move below empties `info`. Growing the vector can
    // relocate its elements, so hold on to ids rather than references to descriptions.
    spriteIds[info.name] = id;
    sprites.push_back(std::move(info));
    return id;
}

SpriteId Assets::findSprite(const std::string& name) const {
    auto it = spriteIds.find(name);
    return it == spriteIds.end() ? kNoSprite : it->second;
}

SpriteId Assets::sprite(const std::string& name) {
    // An empty name means no image and gives no warning; the resulting -1 is not a valid index for
    // info().
    if (name.empty()) return kNoSprite;
    SpriteId id = findSprite(name);
    if (id != kNoSprite) return id;
    reportf(DiagLevel::Warning, "assets", "assets: no image named '%s'; shown as a placeholder\n",
            name.c_str());
    SpriteInfo s;
    s.name = name;
    s.placeholder = true;
    // Registering the placeholder makes the next lookup of this name succeed, which limits the
    // warning to one per name.
    return addSprite(s);
}

const FontInfo* Assets::font(const std::string& name) const {
    auto it = fonts.find(name);
    // The pointer refers into a map, whose nodes do not move, so adding other fonts leaves it
    // valid.
    return it == fonts.end() ? nullptr : &it->second;
}

const SoundInfo* Assets::sound(const std::string& name) const {
    auto it = soundsByName.find(name);
    return it == soundsByName.end() ? nullptr : &it->second;
}

}  // namespace bh
