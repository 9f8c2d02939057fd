// A player robot for VOVOVIVE's arena (Room_C1_Lvl10): it plays the fight in
// a headless game exactly as the runner would (same set-up, seed 1, input fed
// between frames), reading the hands and the shots every frame, and writes
// what it pressed as an input script. That script is the level's replay.
//
//   boss0_bot OUT.input [--tries N]
//
// Its style has a little seeded jitter (how far it jumps from, where it waits);
// when a try dies too often or runs past the gold time, the next try starts
// over with another jitter. Prints the level time and deaths of the try kept.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/oPlayer.h"
#include "game/enemies/Obj_Boss0.h"
#include "game/enemies/Obj_Boss0_HandL.h"
#include "game/enemies/Obj_Boss0_HandR.h"
#include "game/enemies/Obj_Boss0_Laser.h"
#include "game/base/oParSolid.h"
#include "tools/bots/robot_run.h"

using namespace bh;

namespace {

constexpr const char* kRoom = "Room_C1_Lvl10";
constexpr double kGoldSeconds = 78;
constexpr int kFps = 60;
constexpr double kArenaLeft = 40, kArenaRight = 600, kMiddle = 320;
constexpr double kStompReach = 36;
constexpr double kPlayerBelowCentre =
    16;  // the player's feet below its centre  // closer than this on the ground, a lying hand crushes

KindId kindNamed(const char* name) { return Kinds::registry().find(name); }

struct Keys {
    bool left = false, right = false, jump = false;
};

struct Style {
    double jumpFrom = 46;  // horizontal distance to a lying hand at take-off
    double waitSpot = kMiddle;
    bool hopAlways = false;  // hop all through a volley, not only at the turns
};

// Presses and lets go of the robot's keys.
void press(RobotKeys& hands, long long frame, const Keys& k) {
    hands.set(frame, key::A, k.left);
    hands.set(frame, key::D, k.right);
    hands.set(frame, key::Space, k.jump);
}

bool onGround(const oPlayer& p) { return p.placeMeeting(p.x, p.y + 1, kindOf<oParSolid>()); }

// Runs toward `tx`, braking in the last few pixels.
void runToward(Keys& k, const oPlayer& p, double tx, double slack = 4) {
    double dx = tx - p.x;
    if (dx > slack) k.right = true;
    if (dx < -slack) k.left = true;
}

// In the air: steer so the fall ends over `tx` (air control is weak, so
// brake early by the speed already carried).
void steerToward(Keys& k, const oPlayer& p, double tx) {
    double ahead = tx - (p.x + p.h * 6);
    if (ahead > 2) k.right = true;
    if (ahead < -2) k.left = true;
}

class Robot {
public:
    Robot(Game& g, Style s) : g_(g), style_(s) {}

    Keys decide() {
        Keys k;
        const oPlayer* p = g_.first<oPlayer>();
        if (!p) return k;
        bool ground = onGround(*p);
        jumpHeld_ = jumpHeld_ && !ground ? true : false;
        if (g_.exists(kindNamed("Obj_Door"))) {
            k.right = true;  // the door stands on the far right
            return k;
        }
        if (Boss0Hand* lying = lyingHand()) return stomp(*p, *lying, ground);
        if (Boss0Hand* falling = fallingHand()) return fleeFrom(*p, *falling);
        if (g_.exists(kindOf<Obj_Boss0_Laser>()) || volleyOn()) return dodgeShots(*p, ground);
        runToward(k, *p, style_.waitSpot, 10);
        return k;
    }

private:
    std::vector<Boss0Hand*> hands() const {
        std::vector<Boss0Hand*> out;
        for (KindId kind : {kindOf<Obj_Boss0_HandR>(), kindOf<Obj_Boss0_HandL>()})
            if (auto* h = dynamic_cast<Boss0Hand*>(g_.first(kind))) out.push_back(h);
        return out;
    }
    Boss0Hand* lyingHand() const {
        for (Boss0Hand* h : hands())
            if (h->fall == 1 && h->v == 0 && h->placeMeeting(h->x, h->y + 1, kindOf<oParSolid>())) return h;
        return nullptr;
    }
    Boss0Hand* fallingHand() const {
        for (Boss0Hand* h : hands())
            if (h->fall == 1) return h;
        return nullptr;
    }
    bool volleyOn() const {
        auto* boss = g_.first<Obj_Boss0>();
        return boss && boss->Bullets > 0 && boss->Bullets < Obj_Boss0::kVolleyShots;
    }

    // Stand beside it, jump straight up, and only once the feet are above
    // its top drift over it: touching its side crushes.
    Keys stomp(const oPlayer& p, const Boss0Hand& hand, bool ground) {
        Keys k;
        double dx = hand.x - p.x;
        double side = dx > 0 ? -1 : 1;  // which side of the hand the player is on
        if (!ground) {
            k.jump = true;  // the full jump
            bool feetAboveTop = p.y + kPlayerBelowCentre < hand.bbox().top - 1;
            if (feetAboveTop) steerToward(k, p, hand.x);
            else if (std::fabs(dx) < kStompReach + 4) (side > 0 ? k.right : k.left) = true;
            return k;
        }
        if (std::fabs(dx) < kStompReach + 2) {
            bool roomOnMySide = side > 0 ? p.x + 40 < kArenaRight : p.x - 40 > kArenaLeft;
            bool goRight = roomOnMySide ? side > 0 : side < 0;
            (goRight ? k.right : k.left) = true;
            return k;
        }
        if (std::fabs(dx) > style_.jumpFrom + 4) {
            runToward(k, p, hand.x + side * style_.jumpFrom, 2);
            return k;
        }
        if (std::fabs(p.h) < 0.5 && !jumpWasHeld_) k.jump = true;
        return k;
    }

    Keys fleeFrom(const oPlayer& p, const Boss0Hand& hand) {
        Keys k;
        double dx = p.x - hand.x;
        bool goRight = dx > 0 ? p.x < kArenaRight - 40 : p.x < kArenaLeft + 40;
        if (std::fabs(dx) > 70) return k;
        (goRight ? k.right : k.left) = true;
        return k;
    }

    // Shots fly at where the player was: keep running, turn at the walls
    // with a hop so the turn is not a standing target.
    Keys dodgeShots(const oPlayer& p, bool ground) {
        Keys k;
        if (p.x > kArenaRight - 20) dodgeRight_ = false;
        if (p.x < kArenaLeft + 20) dodgeRight_ = true;
        (dodgeRight_ ? k.right : k.left) = true;
        bool nearWall = p.x > kArenaRight - 60 || p.x < kArenaLeft + 60;
        k.jump = (nearWall || style_.hopAlways) && ground && !jumpWasHeld_;
        return k;
    }

public:
    bool jumpWasHeld_ = false;

private:
    Game& g_;
    Style style_;
    bool jumpHeld_ = false;
    bool dodgeRight_ = true;
};

void describeDeath(Game& g, long long f, double px, double py) {
    std::printf("  frame %lld: died at %.0f,%.0f;", f, px, py);
    for (KindId kind : {kindOf<Obj_Boss0_HandR>(), kindOf<Obj_Boss0_HandL>()})
        if (auto* h = dynamic_cast<Boss0Hand*>(g.first(kind)))
            std::printf(" hand %.0f,%.0f attack %d fall %d v %.1f lives %d;", double(h->x), double(h->y),
                        h->Attack, h->fall, h->v, h->Lives);
    std::printf(" shots %d\n", g.count(kindOf<Obj_Boss0_Laser>()));
}

RobotOutcome play(const Style& style) {
    RobotRun run(kRoom);
    RobotOutcome out;
    if (!run.start()) return out;
    Game& game = run.game();
    Robot robot(game, style);
    const long long limit = static_cast<long long>(kGoldSeconds * kFps) + 240;
    auto decide = [&](long long f) {
        Keys k = robot.decide();
        press(run.keys(), f, k);
        robot.jumpWasHeld_ = k.jump;
        return true;
    };
    auto countDeaths = [&](long long f) {
        if (run.hadPlayer() && !game.exists(kindOf<oPlayer>()) && !game.exists(kindNamed("Obj_Door"))) {
            ++out.deaths;
            if (getenv("BOT_VERBOSE")) describeDeath(game, f, run.lastX(), run.lastY());
        }
        return true;
    };
    if (run.play(limit, decide, countDeaths) == RobotRun::End::LeftTheRoom) {
        out.won = true;
        out.seconds = run.frame() / double(kFps);
    }
    out.lines = run.keys().lines();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const FightRobot robot{"boss0_bot", kRoom, "VOVOVIVE beaten", "the gold time", 40, 7, kGoldSeconds - 3};
    return playFightTries<Style>(
        robot, argc, argv,
        [](Style& s, std::mt19937& jitter) {
            s.jumpFrom = std::uniform_real_distribution<double>(42, 52)(jitter);
            s.waitSpot = std::uniform_real_distribution<double>(220, 420)(jitter);
            s.hopAlways = jitter() % 2 == 0;
        },
        play);
}
