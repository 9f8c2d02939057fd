// ICY, the third boss: a heavy creature that charges along the floor at the
// player, sliding on past when the player changes sides. Lured into spikes it
// is thrown into the air, a shower of ice shards falls from above the room,
// and it lies on its back for a while, when the player can land on it. Six
// such landings win the fight and make the level's door. Every death of the
// player sends it back to where it was placed, with the lives it has left.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class PlayerBody;

class Obj_Boss2 : public Entity {
public:
    static constexpr int kStartLives = 6;
    static constexpr double kImageSpeed = 0.32;
    static constexpr double kGravity = 0.5;
    static constexpr double kTopSpeed = 7;     // the charge's speed cap at every life count
    static constexpr double kStompAbove = 16;  // the player's y this far above the boss's is a landing
    static constexpr double kBounceExtra = 3;  // a landing bounces the player by its jump and this much
    static constexpr double kThrowSpeed = 3;   // thrown on the way it faces, pixels a frame
    static constexpr double kThrowLift = -10;  // the throw's vertical speed
    static constexpr int kThrownFrames = 42;   // in the air (and sliding) before it lies on its back
    static constexpr int kLyingFrames = 120;   // on its back
    static constexpr int kAfterLanding = 10;   // a landing on it cuts the rest of that to this
    static constexpr int kShards = 18;         // ice shards a throw brings down
    static constexpr int kShardLeft = 35, kShardRight = 605, kShardTop = -100, kShardBottom = -40;
    static constexpr int kBlood = 50;
    static constexpr double kBloodSpread = 12;
    static constexpr double kDoorX = 592, kDoorY = 224;
    static constexpr double kDisplayX = 10, kDisplayY = 10;
    static constexpr double kUpright = 0, kOnItsBack = 180;

    enum Timer { kThrownTimer = 0, kLyingTimer = 1 };

    int Lives = kStartLives;
    std::string State = "Attack";   // "Attack", "Damaged" (thrown) or "Vulnerable" (on its back)
    int CanSetDmg = 1;              // 1: the next touch of spikes throws it
    double dir = -1;                // the player's side, and the way it faces
    double FinDir = -1;             // the way it actually slides
    double LSpeed = 0, RSpeed = 0;  // speed built up toward the left and toward the right
    double movespeed = 0;
    double MaxSpeed = 7;
    double Fric = 0.2;  // acceleration and braking per frame
    double grav = kGravity;
    double hsp = 0, vsp = 0;
    // 1 once the player has landed on it in the lying phase that runs: one
    // phase costs one life, however many frames the bounced player still
    // overlaps it from above.
    int Landed = 0;

    // Top speed and acceleration for the lives left (1 to 6).
    struct Tuning {
        double maxSpeed, fric;
    };
    static Tuning tuningFor(int lives);

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
    void onEndUpdate() override;
    void fields(FieldList& f) override;

    // Back where it was placed, charging, nothing built up, upright; the
    // lives it has left stay. Every death of the player does this.
    void reset();

private:
    void charge(const PlayerBody& player);
    void move();
    void touchPlayer(PlayerBody& player);
    void landedOnBy(PlayerBody& player);
    void thrown();
    void dropShards();
    void beaten();
};

// Sends ICY home, if it is in the room: what a shard does when it kills.
void ResetBoss2(Game& g);

}  // namespace bh
