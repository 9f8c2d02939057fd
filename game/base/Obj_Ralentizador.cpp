#include "game/base/Obj_Ralentizador.h"

namespace bh {

BH_ROOT_KIND(Obj_Ralentizador, "Spr_Ralentizador", 0, false);

}  // namespace bh
