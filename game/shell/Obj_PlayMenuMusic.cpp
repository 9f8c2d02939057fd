#include "game/shell/Obj_PlayMenuMusic.h"

#include "game/base/globals.h"
#include "game/base/music.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayMenuMusic, "", 0, false);

void Obj_PlayMenuMusic::onBeginUpdate() {
    if (globals(game()).InLevel == 0) playMusicUnlessPlaying(game(), "BGM_Menu");
}

}  // namespace bh
