// What VOVOVIVE's two hands share: waiting at home beside the head, flying
// to hover above the player, slamming down, lying on the ground to be
// stomped, and flying home again. Each hand kind gives its home side.
#pragma once

#include "engine/game.h"

namespace bh {

class PlayerBody;

// A hand hovers 50 px from the room's top, where the arena's view shows the
// HUD's panels: the hands are drawn over the HUD (the level controller draws
// at -10000), so a hand tracking the player is never hidden behind the clock.
constexpr int kBoss0HandDepth = -10010;

class Boss0Hand : public Entity {
public:
    static constexpr int kStartLives = 3;
    static constexpr double kImageSpeed = 0.34;
    static constexpr double kHoverY = 50;
    static constexpr double kCloseEnough = 8;  // pixels from the player's x that count as above it
    static constexpr double kMaxFall = 16;
    static constexpr double kHomeAbove = 20;  // home is this far below the head's centre
    static constexpr int kBlood = 50;
    static constexpr int kBossWaitAfterDeath = 70;

    enum Timer { kSlamTimer = 0, kReturnTimer = 1, kHomeTimer = 2 };

    int Lives = kStartLives;
    int Attack = 0;  // 1 from being sent until back home
    int fall = 0;    // 1 from the slam until back home
    double v = 0;    // downward speed of the slam

    // The tuning of the hand's remaining lives.
    struct Tuning {
        double trackingSpeed, slamGravity;
        int groundMin, groundMax;  // frames on the ground before flying home
    };
    static const Tuning& tuningFor(int lives);

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override;

protected:
    // Home's horizontal distance from the head: negative left, positive right.
    virtual double homeOffsetX() const = 0;

private:
    void goHome();
    void track(const PlayerBody& player);
    void flyToward(double px, double py);
    void slam();
    void touchPlayer(PlayerBody& player);
    void stompedBy(PlayerBody& player);
    void flyBack();
    void fallDown();
};

}  // namespace bh
