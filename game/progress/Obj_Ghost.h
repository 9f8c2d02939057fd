// The ghost: with `ghost=1` under [Play] in settings.ini, a translucent copy
// of the character follows the level's kept best run while the player plays
// it, frame by frame, at 40 % opacity behind the player. It has no mask, so
// it touches nothing, and the trace lists it only when asked by name.
#pragma once

#include <vector>

#include "engine/game.h"
#include "game/progress/kept_run.h"

namespace bh {

inline constexpr double kGhostAlpha = 0.4;

class Obj_Ghost : public Entity {
public:
    std::vector<GhostFrame> path;
    std::vector<SpriteId> images;
    long long firstFrame = 0;  // the visit's first frame: path[0] is drawn then
    bool shown = false;        // a frame of the path is drawn this frame

    void onCreate() override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    const GhostFrame* now() const;
};

}  // namespace bh
