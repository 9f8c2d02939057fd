// The player character: runs, jumps, clings to and jumps off walls, follows
// one-pixel steps, and keeps the level small by suspending far entities.
#pragma once

#include "engine/game.h"
#include "game/core/pixel_mover.h"
#include "game/fx/trail.h"

namespace bh {

// How the player moves with no zone around it. A slow or boost zone scales
// every one of these (see oPlayer::setConstants).
struct PlayerTuning {
    double groundAccel = 1, groundFric = 2, airAccel = 0.75, airFric = 0.1;
    double maxH = 5.5, maxV = 9, jumpHeight = 7;
    double gravRise = 0.5, gravFall = 0.5, gravSlide = 0.25;
};
inline constexpr PlayerTuning kPlayerTuning{};
inline constexpr int kPlayerClingTime = 4;  // frames held on a wall; never rescaled

class oPlayer : public Entity {
public:
    enum State { IDLE = 10, RUN = 11, JUMP = 12 };
    static constexpr int RIGHT = 1, LEFT = -1;

    // kPlayerTuning scaled by the zone multiplier m (see setConstants).
    double m = 1;
    double groundAccel = kPlayerTuning.groundAccel, groundFric = kPlayerTuning.groundFric,
           airAccel = kPlayerTuning.airAccel, airFric = kPlayerTuning.airFric;
    double maxH = kPlayerTuning.maxH, maxV = kPlayerTuning.maxV, jumpHeight = kPlayerTuning.jumpHeight;
    double gravRise = kPlayerTuning.gravRise, gravFall = kPlayerTuning.gravFall,
           gravSlide = kPlayerTuning.gravSlide;
    int clingTime = kPlayerClingTime;

    double h = 0, v = 0;
    bool onGround = false, cLeft = false, cRight = false;
    bool canStick = true, sticking = false;
    int state = IDLE;
    int facing = RIGHT;
    double xscale = 1, yscale = 1;  // squash and stretch

    // The picked character.
    bool HasScarf = false;
    Color ScarfCol{0, 0, 0};
    double IdleImageSpeed = 0.1;
    SpriteId IdleSPR = kNoSprite, RunSPR = kNoSprite, MidJumpSPR = kNoSprite, UpJumpSPR = kNoSprite,
             DownJumpSPR = kNoSprite, SlideSPR = kNoSprite;

    // The scarf, when the character wears one.
    Trail trail;
    double scarfW1 = 3, scarfW2 = 2, scarfA1 = 1, scarfA2 = 1;

    void setConstants(double multiplier);

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onKeyReleased(int code) override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override;

private:
    void applyZones();
    void clingToWall(bool left, bool right);
    void applyGravity();
    void steer(bool left, bool right, double accel, double fric);
    void wallJumps(bool left, bool right);
    void groundJump();
    void stretch();
    void throwDust(int count, double direction);
    void moveVertically();
    void moveHorizontally();
    void chooseImage();
    void suspendFarEntities();
    bool refuseSecondPlayer();
    bool reportedExtraPlayers = false;  // a second placed player was refused
};

// One playable character: the name its images are called by, its scarf and
// how fast its idle images run.
struct PlayerCharacter {
    const char* name;
    bool hasScarf;
    Color scarfCol;
    double idleImageSpeed;
};
// The character of a "Picked" index; indexes outside 0..6 give Tobo.
const PlayerCharacter& playerCharacter(double index);
// Gives the player the character picked in the save file, with its images.
void Scr_PlayerInitalizeSprites(oPlayer& p);

// The player that `e`, placed at (px, py), would touch, if any.
oPlayer* playerAt(const Entity& e, double px, double py);

// The value moved toward the target by at most `step`, never past it.
double Approach(double value, double target, double step);
// A jump the player made: one more in JumpsPerformed, written through to the
// save file at once.
void CountJump(Game& g);

}  // namespace bh
