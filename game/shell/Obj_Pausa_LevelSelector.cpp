#include "game/shell/Obj_Pausa_LevelSelector.h"

#include "game/base/globals.h"

namespace bh {

BH_KIND(Obj_Pausa_LevelSelector, Obj_ParentPauseMenu, "Spr_Pausa_LevelSelector", -20010, false);

namespace {
// Carries on into the next rooms, so it must not stay suspended by the pause.
constexpr const char* kSocialController = "Obj_Social_Controller";
}  // namespace

void Obj_Pausa_LevelSelector::onClick() {
    Game& g = game();
    g.stopAllSounds();
    g.resumeAllSounds();  // nothing is left paused for the sounds of the menus
    if (KindId social = Kinds::registry().find(kSocialController); social != kNoKind) g.resumeKind(social);
    globals(game()).InLevel = 0;
    g.room().persistent = false;
    g.gotoRoom("Room_ChapterSelector");
}

}  // namespace bh
