// The edit room's controller. Its first frame puts view 0 at the room's top
// left; after that the view scrolls 15 px a frame toward any edge of the
// screen the mouse is within 20 px of, both axes at once, never past the
// room's far edges. Ctrl+S saves the level (Scr_LevelEditor_Saving). It shows
// the view's position and the room's size at the view's top left, and the
// short text of a save that failed.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_LEC_Controller : public Entity {
public:
    static constexpr double kEdge = 20, kStep = 15;

    bool Init = true;

    void onCreate() override;
    void onBeginUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
