// Image, font and sound descriptions, read from the data folder's
// assets/images/*.json, assets/fonts/*.json and assets/audio.json.
// The engine only needs sizes, origins and masks; backends load the pixels.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bh {

using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

// A collision rectangle of one frame, inclusive; an empty one never collides.
struct MaskRect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

struct SpriteInfo {
    std::string name;
    std::string png;  // full path of the PNG strip (empty: placeholder)
    int frames = 1;
    int width = 16, height = 16;  // one frame
    double originX = 0, originY = 0;
    int maskLeft = 0, maskTop = 0, maskRight = 15, maskBottom = 15;  // inclusive
    // Frames with collision rectangles of their own, one per frame (empty:
    // every frame uses the mask above).
    std::vector<MaskRect> frameMasks;
    double speed = 1;          // default animation speed
    bool placeholder = false;  // missing or broken asset drawn as a checker
};

struct FontInfo {
    std::string name;
    std::string file;  // full path of the font file
    int size = 16;
};

struct SoundInfo {
    std::string name;
    std::string file;  // full path
    double seconds = 0;
    bool music = false;
};

class Assets {
public:
    // Reads every description below dataDir/assets. Problems give one
    // diagnostic line each and never stop the game.
    void load(const std::string& dataDir);
    const std::string& dataDir() const { return dir; }

    // Looks an image up by name. An unknown name gives one diagnostic and a
    // placeholder image of that name, so the game shows something.
    SpriteId sprite(const std::string& name);
    SpriteId findSprite(const std::string& name) const;  // kNoSprite if unknown
    const SpriteInfo& info(SpriteId id) const { return sprites[static_cast<size_t>(id)]; }
    size_t spriteCount() const { return sprites.size(); }

    const FontInfo* font(const std::string& name) const;
    const SoundInfo* sound(const std::string& name) const;
    const std::map<std::string, SoundInfo>& allSounds() const { return soundsByName; }

    // For tests: register a description directly.
    SpriteId addSprite(SpriteInfo info);
    void addSound(SoundInfo info) { soundsByName[info.name] = std::move(info); }

private:
    std::string dir;
    std::vector<SpriteInfo> sprites;
    std::map<std::string, SpriteId> spriteIds;
    std::map<std::string, FontInfo> fonts;
    std::map<std::string, SoundInfo> soundsByName;
};

}  // namespace bh
