#include "game/story/Obj_StorySkip0.h"

#include "engine/diagnostics.h"
#include "game/ui/Obj_SplashEffectIn.h"
#include "game/ui/Obj_SplashEffectOut.h"

namespace bh {

BH_ROOT_KIND(Obj_StorySkip0, "Spr_StorySkip", -20, false);

namespace {
constexpr const char* kStoryMusic = "BG_IntroHistoria";
constexpr int kMusicPriority = 10;
constexpr size_t kLongestNarration = 2048;  // bytes; a room's text is a few lines
}  // namespace

double narrationX(double roomWidth) { return roomWidth - (roomWidth / 4 + 150); }
double narrationY(double roomHeight) { return roomHeight - (roomHeight / 4 + 100); }

void Obj_StorySkip0::onCreate() {
    Game& g = game();
    create<Obj_SplashEffectIn>(0, 0);
    if (!g.soundPlaying(kStoryMusic)) {
        g.stopAllSounds();
        g.playSound(kStoryMusic, kMusicPriority, true);
    }
}

bool Obj_StorySkip0::acceptsClick() const { return !game().exists(kindOf<Obj_SplashEffectOut>()); }

void Obj_StorySkip0::onClick() { create<Obj_SplashEffectOut>(0, 0); }

void Obj_StorySkip0::onDraw(Draw& d) {
    d.self(*this);
    if (narration.size() > kLongestNarration) {
        reportf(DiagLevel::Warning, "story", "Obj_StorySkip0 %d: narration of %zu bytes cut to %zu\n", id,
                narration.size(), kLongestNarration);
        narration.resize(kLongestNarration);
        // Never half a character: drop the bytes of one cut short.
        while (!narration.empty() && (static_cast<unsigned char>(narration.back()) & 0xC0) == 0x80)
            narration.pop_back();
        if (!narration.empty() && static_cast<unsigned char>(narration.back()) >= 0xC0) narration.pop_back();
    }
    const Room& room = game().room();
    d.setFont("Font_DefaultNew");
    d.setColor(kWhite);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(narrationX(room.width), narrationY(room.height), narration);
}

}  // namespace bh
