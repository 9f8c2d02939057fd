// What the short-lived particles share: they keep their opacity until timer 0
// runs out (or fade from the start), then lose a fixed step of opacity each
// frame and end below a threshold. Some fall, some bounce off walls (oBlock)
// and lose speed doing so, some keep spinning.
#pragma once

#include "engine/game.h"

namespace bh {

class FadingParticle : public Entity {
public:
    bool fade = false;  // fading has begun

    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;

protected:
    // Set by each kind in its creation handler.
    double fadeStep = 0.1;
    double fadeEndsBelow = 0.25;  // destroyed once the opacity falls below this
    bool fadeEndsAtZero = false;  // ...or, instead, once it reaches 0
    double fallPerFrame = 0;      // added to the vertical speed every frame
    double bounceKeeps = 0;       // share of the speed kept after a wall bounce
    bool bouncesOffWalls = false;
    double spinPerFrame = 0;  // degrees of image rotation per frame

    void setScale(double s);
    void randomScale(double lo, double hi) { setScale(rng().range(lo, hi)); }
    void randomRotation() { imageAngle = rng().range(0, 360); }
    void fadeAfter(double lo, double hi) { setTimer(0, rng().range(lo, hi)); }
    // Uniform 0 to 180, pointing down instead with chance 1/3.
    double fanDirection();
    bool fadedOut() const;
    // Debris of deaths and breakages: falls 1 px/frame faster each frame,
    // bounces off walls keeping a quarter of its speed, fades by 0.1 a frame
    // once timer 0 runs out and ends below `endsBelow`.
    void tumbleAsDebris(double endsBelow) {
        fallPerFrame = 1;
        bouncesOffWalls = true;
        bounceKeeps = 0.25;
        fadeStep = 0.1;
        fadeEndsBelow = endsBelow;
    }

private:
    void bounceOffWalls();
};

}  // namespace bh
