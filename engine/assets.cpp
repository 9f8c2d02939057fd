#include "engine/assets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace bh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool readJson(const fs::path& file, json& out) {
    std::ifstream in(file);
    if (!in) return false;
    out = json::parse(in, nullptr, false);
    return !out.is_discarded() && out.is_object();
}

bool isRect(const json& m) {
    return m.is_array() && m.size() == 4 && std::all_of(m.begin(), m.end(), [](const json& v) { return v.is_number(); });
}

// "masks": one entry per frame, [l, t, r, b] or null for a frame that never
// collides. A list that does not fit the frames is dropped as a whole.
void readFrameMasks(const json& j, SpriteInfo& s) {
    if (!j.contains("masks")) return;
    const json& list = j["masks"];
    bool fits = list.is_array() && (int)list.size() == s.frames &&
                std::all_of(list.begin(), list.end(), [](const json& m) { return m.is_null() || isRect(m); });
    if (!fits) {
        std::fprintf(stderr, "assets: image '%s': \"masks\" needs one [l, t, r, b] or null per frame; ignored\n",
                     s.name.c_str());
        return;
    }
    for (const json& m : list) {
        MaskRect r;
        if (!m.is_null()) r = {m[0].get<int>(), m[1].get<int>(), m[2].get<int>(), m[3].get<int>()};
        s.frameMasks.push_back(r);
    }
}

// One image description; a broken one keeps the image as a placeholder.
SpriteInfo readSprite(const fs::path& jsonFile) {
    SpriteInfo s;
    s.name = jsonFile.stem().string();
    json j;
    if (!readJson(jsonFile, j)) {
        std::fprintf(stderr, "assets: image '%s': %s is not a JSON object; shown as a placeholder\n",
                     s.name.c_str(), jsonFile.string().c_str());
        s.placeholder = true;
        return s;
    }
    s.frames = std::max(1, j.value("frames", 1));
    s.width = std::max(1, j.value("width", 16));
    s.height = std::max(1, j.value("height", 16));
    if (j.contains("origin") && j["origin"].is_array() && j["origin"].size() == 2 &&
        j["origin"][0].is_number() && j["origin"][1].is_number()) {
        s.originX = j["origin"][0].get<double>();
        s.originY = j["origin"][1].get<double>();
    }
    s.maskLeft = 0;
    s.maskTop = 0;
    s.maskRight = s.width - 1;
    s.maskBottom = s.height - 1;
    if (j.contains("mask") && j["mask"].is_array() && j["mask"].size() == 4) {
        auto& m = j["mask"];
        if (m[0].is_number() && m[1].is_number() && m[2].is_number() && m[3].is_number()) {
            s.maskLeft = m[0].get<int>();
            s.maskTop = m[1].get<int>();
            s.maskRight = m[2].get<int>();
            s.maskBottom = m[3].get<int>();
        }
    }
    readFrameMasks(j, s);
    if (j.contains("speed") && j["speed"].is_number()) s.speed = j["speed"].get<double>();
    fs::path png = jsonFile;
    png.replace_extension(".png");
    if (fs::exists(png)) {
        s.png = png.string();
    } else {
        std::fprintf(stderr, "assets: image '%s' has no %s; shown as a placeholder\n",
                     s.name.c_str(), png.string().c_str());
        s.placeholder = true;
    }
    return s;
}

}  // namespace

void Assets::load(const std::string& dataDir) {
    dir = dataDir;
    std::error_code ec;
    fs::path images = fs::path(dataDir) / "assets" / "images";
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(images, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());  // the same ids on every machine
    for (auto& f : files) addSprite(readSprite(f));

    fs::path fontsDir = fs::path(dataDir) / "assets" / "fonts";
    for (auto& e : fs::directory_iterator(fontsDir, ec)) {
        if (e.path().extension() != ".json") continue;
        json j;
        FontInfo f;
        f.name = e.path().stem().string();
        if (readJson(e.path(), j) && j.contains("file") && j["file"].is_string()) {
            f.file = (fontsDir / j["file"].get<std::string>()).string();
            f.size = j.value("size", 16);
        } else {
            std::fprintf(stderr, "assets: font '%s': bad description %s\n", f.name.c_str(),
                         e.path().string().c_str());
        }
        fonts[f.name] = f;
    }

    fs::path audioFile = fs::path(dataDir) / "assets" / "audio.json";
    json audio;
    if (!fs::exists(audioFile)) return;
    if (!readJson(audioFile, audio)) {
        std::fprintf(stderr, "assets: %s is not a JSON object; no sounds\n", audioFile.string().c_str());
        return;
    }
    for (auto& [name, v] : audio.items()) {
        if (!v.is_object() || !v.contains("file") || !v["file"].is_string()) {
            std::fprintf(stderr, "assets: sound '%s': no file given\n", name.c_str());
            continue;
        }
        SoundInfo s;
        s.name = name;
        s.file = (fs::path(dataDir) / "assets" / v["file"].get<std::string>()).string();
        s.seconds = v.value("seconds", 0.0);
        s.music = v.value("music", false);
        soundsByName[name] = s;
    }
}

SpriteId Assets::addSprite(SpriteInfo info) {
    auto it = spriteIds.find(info.name);
    if (it != spriteIds.end()) {
        sprites[(size_t)it->second] = std::move(info);
        return it->second;
    }
    SpriteId id = (SpriteId)sprites.size();
    spriteIds[info.name] = id;
    sprites.push_back(std::move(info));
    return id;
}

SpriteId Assets::findSprite(const std::string& name) const {
    auto it = spriteIds.find(name);
    return it == spriteIds.end() ? kNoSprite : it->second;
}

SpriteId Assets::sprite(const std::string& name) {
    if (name.empty()) return kNoSprite;
    SpriteId id = findSprite(name);
    if (id != kNoSprite) return id;
    std::fprintf(stderr, "assets: no image named '%s'; shown as a placeholder\n", name.c_str());
    SpriteInfo s;
    s.name = name;
    s.placeholder = true;
    return addSprite(s);
}

const FontInfo* Assets::font(const std::string& name) const {
    auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : &it->second;
}

const SoundInfo* Assets::sound(const std::string& name) const {
    auto it = soundsByName.find(name);
    return it == soundsByName.end() ? nullptr : &it->second;
}

}  // namespace bh
