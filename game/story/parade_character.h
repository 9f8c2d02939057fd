// What the title screen's parade characters share. Each wanders along the
// walking line (y 378): it walks `distance` pixels (100 to 300) at
// `movespeed` in its direction `dir`, turning where it meets a start-screen
// block (Obj_BlockStart), then stands for 90 to 300 frames and walks on in
// a random direction. The first frame of every walk moves nothing. Tobo and
// Rask wear their scarves; the others are just their images.
#pragma once

#include <string>

#include "engine/game.h"
#include "game/base/trail.h"

namespace bh {

class ParadeCharacter : public Entity {
public:
    int dir = 1;  // walking direction, -1 or 1
    double movespeed = 4;
    double hsp = 0;  // current horizontal speed
    double Travelled = 0;
    double distance = 100;       // length of this walk
    std::string state = "Idle";  // "Idle" or "Walking"
    bool CanAlarm = true;        // the next rest may start its timer
    Trail trail;

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

protected:
    // `character` names the images (sPlayerRun_<character>, sPlayerIdle_<character>).
    ParadeCharacter(const char* character, bool scarf, Color scarfColour)
        : character_(character), scarf_(scarf), scarfColour_(scarfColour) {}

private:
    void walk();
    void stand();
    void feedScarf();
    void show(SpriteId image, double speed);
    int randomDirection();
    const char* character_;
    bool scarf_;
    Color scarfColour_;
    SpriteId run_ = kNoSprite, idle_ = kNoSprite;
};

// The walking line and the stretch of it where characters appear.
inline constexpr double kParadeLine = 378;
inline constexpr int kParadeLeftmost = 70, kParadeRightmost = 890;

}  // namespace bh
