// The end of the story's scene: Tobo leans over the railing while the view
// closes in on him, the railing breaks, and he tumbles into the void; once
// he is well below the room a fade-out leads to the next room.
//
// Frame by frame: the zoom factor drops by 0.003 a frame from 1 and view 0
// becomes 1280 x 720 times it (centred on him, inside the room) until it is
// below 0.3 (234 frames, about 381 x 215); then `time` counts down from 70
// and below 1 breaks the railing; once `time` is below 0, `time2` counts
// down from 30, and below 0 he falls straight down at 7 pixels a frame,
// turning 10 degrees a frame.
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

class Obj_PlayerIntroStory3 : public PlayerBody {
public:
    double zoom = 1;  // the view's size as a share of the full screen
    bool zooming = true;
    double time = 70;   // frames until the railing breaks, once zoomed in
    double time2 = 30;  // frames from then until the fall
    double drawAngle = 0;

    Obj_PlayerIntroStory3();
    void onCreate() override;
    void onBeginUpdate() override {}  // it stands where it is: no walls, no landing
    void onUpdate() override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void onCollision(Entity&) override {}
    void fields(FieldList& f) override;

private:
    void zoomIn();
    void centreViewOnSelf();
    bool falling = false;
};

const PlayerProfile& storyLeanProfile();

}  // namespace bh
