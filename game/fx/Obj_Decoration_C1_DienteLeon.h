// A dandelion: the first time the player brushes it, its seeds blow away and
// only the bare stalk is left.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Decoration_C1_DienteLeon : public Entity {
public:
    bool HasLeaves = true;

    void onCreate() override;
    void onBeginUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
