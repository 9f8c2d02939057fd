#include "game/base/Obj_Potenciador.h"

namespace bh {

BH_ROOT_KIND(Obj_Potenciador, "Spr_Potenciador", 0, false);

}  // namespace bh
