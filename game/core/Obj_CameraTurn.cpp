#include "game/core/Obj_CameraTurn.h"

#include "game/core/oCamera.h"

namespace bh {

BH_ROOT_KIND(Obj_CameraTurn, "Spr_CameraTurn", 0, false);

void Obj_CameraTurn::onCreate() {
    KindId player = Kinds::registry().find("oPlayer");
    if (player != kNoKind) listenCollisions(player);
}

// The death handler turns the picture back when it respawns the player.
void Obj_CameraTurn::onCollision(Entity& other) {
    if (oCamera* camera = game().first<oCamera>()) camera->Turned = 1;
}

}  // namespace bh
