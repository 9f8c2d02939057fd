// The railing Tobo leans over. Once `CanDestroy` is set it breaks: one piece
// of each of the three kinds flies off from where it stands, and it is gone.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_ObservadorHistoria : public Entity {
public:
    bool CanDestroy = false;
    void onUpdate() override;
    void fields(FieldList& f) override { f.add("CanDestroy", CanDestroy); }
};

}  // namespace bh
