// The opening room's start: no paused level to return to yet.
#include "engine/game.h"

#include "game/base/globals.h"

namespace bh {

// Android's social sign-in joins here once the social client exists.
BH_ROOM_START(Room_Inicio_Start) {
    globals(game).InLevel = 0;
    globals(game).ThisLvl = "";
}

}  // namespace bh
