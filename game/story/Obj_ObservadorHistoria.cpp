#include "game/story/Obj_ObservadorHistoria.h"

#include "game/story/Obj_Trozo1Story.h"
#include "game/story/Obj_Trozo2Story.h"
#include "game/story/Obj_TrozoBarandillaStory.h"

namespace bh {

BH_ROOT_KIND(Obj_ObservadorHistoria, "Spr_BarandillaStory", -1, false);

void Obj_ObservadorHistoria::onUpdate() {
    if (!CanDestroy) return;
    create<Obj_TrozoBarandillaStory>(x, y);
    create<Obj_Trozo1Story>(x, y);
    create<Obj_Trozo2Story>(x, y);
    destroy();
}

}  // namespace bh
