// The opening room's start: no paused level to return to yet.
#include "engine/game.h"

#include "game/base/globals.h"

namespace bh {

// (On Android the Facebook sign-in starts with the start-up entity,
// Obj_GameInitalize, which the opening room places.)
BH_ROOM_START(Room_Inicio_Start) {
    globals(game).InLevel = 0;
    globals(game).ThisLvl = "";
}

}  // namespace bh
