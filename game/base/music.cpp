#include "game/base/music.h"

#include "engine/game.h"

namespace bh {

namespace {
constexpr int kMusicPriority = 10;

std::string chapterMusic(const std::string& chap) {
    if (chap == "1") return "BG_Music";
    if (chap == "2") return "BG_Music2";
    if (chap == "3") return "BG_Music3";
    return "";
}
}  // namespace

void playMusicUnlessPlaying(Game& g, const std::string& name) {
    if (g.soundPlaying(name)) return;
    g.stopAllSounds();
    g.playSound(name, kMusicPriority, true);
}

void Scr_PlayBGMusic(Game& g, const std::string& chap, const std::string& lvl) {
    std::string music = lvl == "10" ? "BG_Boss" : chapterMusic(chap);
    if (!music.empty()) playMusicUnlessPlaying(g, music);
}

}  // namespace bh
