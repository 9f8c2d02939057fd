// The opening room's start: no paused level to return to yet.
#include "engine/game.h"

namespace bh {

// Android's social sign-in joins here once the social client exists.
BH_ROOM_START(Room_Inicio_Start) {
    game.globals.InLevel = 0;
    game.globals.ThisLvl = "";
}

}  // namespace bh
