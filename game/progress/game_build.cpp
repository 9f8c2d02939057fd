#include "game/progress/kept_run.h"

namespace bh {

const char* gameBuild() {
#ifdef BRINKHOP_GAME_BUILD
    return BRINKHOP_GAME_BUILD;
#else
    return "unknown";
#endif
}

}  // namespace bh
