// A player robot for ZORAZADID's arena (Room_C2_Lvl10): it plays the fight
// in a headless game exactly as the runner would (same set-up, seed 1, input
// fed between frames) and writes what it pressed as an input script, the
// level's replay.
//
//   boss1_bot OUT.input [--tries N]
//
// Every frame it looks a little ahead: for each of a few plans (run left,
// stand, run right, each with or without a jump, some turning half way) it
// moves a model of the player and of every shot in the air (hand orbs
// bouncing off the arena, fragments falling, missiles turning toward the
// planned player) and picks the plan that keeps the player farthest from
// all of them. Before a grenade bursts it keeps to the far side of the
// arena. Its style has a little seeded jitter; a try that runs past the gold
// time is dropped and the next one starts over. Prints the level time and
// deaths of the try kept.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/maths.h"
#include "game/base/PlayerBody.h"
#include "game/enemies/Obj_Boss1_Body.h"
#include "game/enemies/Obj_Boss1_Grenade.h"
#include "game/enemies/Obj_Boss1_GrenadeParticles.h"
#include "game/enemies/Obj_Boss1_MiniMissiles.h"
#include "game/enemies/Obj_Boss1_OrbGrow.h"
#include "game/enemies/Obj_Boss1_SmallOrb.h"
#include "tools/bots/robot_run.h"

using namespace bh;

namespace {

constexpr const char* kRoom = "Room_C2_Lvl10";
constexpr double kGoldSeconds = 170;
constexpr int kFps = 60;
// The arena: solids left of x = 0, right of x = 640, above y = 0 and below
// the floor's top at y = 272.
constexpr double kLeft = 0, kRight = 640, kTop = 0, kFloor = 272;
// The player's collision box around its position.
constexpr double kHalfWidth = 7, kAbove = 12, kBelow = 16;
constexpr double kStandY = kFloor - kBelow;

KindId kindNamed(const char* name) { return Kinds::registry().find(name); }

struct Keys {
    bool left = false, right = false, jump = false;
};

struct Style {
    int horizon = 34;
    double margin = 3;      // pixels kept free around every shot
    double home = 320;      // where it waits when nothing flies
    double farSide = 70;    // from the wall it keeps to while a grenade is out
};

// ---------------------------------------------------------------- the player model

struct Body {
    double x = 0, y = 0, h = 0, v = 0;
    bool jumpHeld = false;
};

double approach(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// One frame of the player body in a flat box arena, as its update and end
// update move it (no walls clung to; the robot stays off them).
void stepBody(Body& b, const Keys& k) {
    bool onGround = b.y >= kStandY - 0.001;
    bool pressed = k.jump && !b.jumpHeld, released = !k.jump && b.jumpHeld;
    b.jumpHeld = k.jump;
    double accel = onGround ? 1 : 0.75, fric = onGround ? 2 : 0.1, maxH = 5.5;
    if (!onGround) b.v = approach(b.v, 9, 0.5);
    if (k.left && !k.right) {
        if (b.h > 0) b.h = approach(b.h, 0, fric);
        b.h = approach(b.h, -maxH, accel);
    } else if (k.right && !k.left) {
        if (b.h < 0) b.h = approach(b.h, 0, fric);
        b.h = approach(b.h, maxH, accel);
    } else if (!k.left && !k.right) {
        b.h = approach(b.h, 0, fric);
    }
    if (pressed && onGround) b.v = -7;
    else if (released && b.v < 0 && b.v >= -7) b.v *= 0.25;
    b.y += sign(b.v) * std::ceil(std::fabs(b.v));
    if (b.y >= kStandY) b.y = kStandY, b.v = 0;
    if (b.y - kAbove < kTop) b.y = kTop + kAbove, b.v = 0;
    b.x += sign(b.h) * std::ceil(std::fabs(b.h));
    if (b.x - kHalfWidth < kLeft) b.x = kLeft + kHalfWidth, b.h = 0;
    if (b.x + kHalfWidth > kRight) b.x = kRight - kHalfWidth, b.h = 0;
}

// ---------------------------------------------------------------- the shots model

struct Shot {
    enum Kind { Orb, Missile, Fragment } kind;
    double x, y, hs, vs;
    double half;  // half the size of its box
    int bounces = 0;
    int life = 1 << 20;
    bool gone = false;
};

bool inWalls(double x, double y, double half) {
    return x - half >= kLeft && x + half <= kRight && y - half >= kTop && y + half <= kFloor;
}

void stepShot(Shot& s, const Body& player) {
    if (s.gone) return;
    if (--s.life <= 0) {
        s.gone = true;
        return;
    }
    if (s.kind == Shot::Fragment) s.vs += Obj_Boss1_GrenadeParticles::kGravity;
    if (s.kind == Shot::Missile) {
        double dir = pointDirection(0, 0, s.hs, s.vs);
        dir = angle_rotate(dir, pointDirection(s.x, s.y, player.x, player.y), Obj_Boss1_MiniMissiles::kTurn);
        s.hs = lengthdirX(Obj_Boss1_MiniMissiles::kSpeed, dir);
        s.vs = lengthdirY(Obj_Boss1_MiniMissiles::kSpeed, dir);
    }
    double nx = s.x + s.hs, ny = s.y + s.vs;
    if (inWalls(nx, ny, s.half)) {
        s.x = nx, s.y = ny;
        return;
    }
    if (s.kind != Shot::Orb || s.bounces <= 0) {
        s.x = nx, s.y = ny;
        s.gone = true;
        return;
    }
    bool hitX = !inWalls(nx, s.y, s.half), hitY = !inWalls(s.x, ny, s.half);
    if (!hitX && !hitY) hitX = hitY = true;
    if (hitX) s.hs = -s.hs;
    if (hitY) s.vs = -s.vs;
    s.bounces -= 1;
}

// How far apart the player's box and the shot's box are (negative: they overlap).
double clearance(const Body& b, const Shot& s) {
    double dx = std::max(b.x - kHalfWidth - (s.x + s.half), s.x - s.half - (b.x + kHalfWidth));
    double dy = std::max(b.y - kAbove - (s.y + s.half), s.y - s.half - (b.y + kBelow));
    if (dx < 0 && dy < 0) return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
}

std::vector<Shot> shotsOf(Game& g) {
    std::vector<Shot> out;
    for (Entity* e : g.all(kindOf<Obj_Boss1_SmallOrb>())) {
        Shot s{Shot::Orb, e->x, e->y, e->hspeed(), e->vspeed(), 4};
        s.bounces = static_cast<Obj_Boss1_SmallOrb*>(e)->Bounces;
        out.push_back(s);
    }
    for (Entity* e : g.all(kindOf<Obj_Boss1_MiniMissiles>())) {
        Shot s{Shot::Missile, e->x, e->y, e->hspeed(), e->vspeed(), 7};
        s.life = std::max(1, e->timer(Obj_Boss1_MiniMissiles::kLifeTimer));
        out.push_back(s);
    }
    for (Entity* e : g.all(kindOf<Obj_Boss1_GrenadeParticles>()))
        out.push_back(Shot{Shot::Fragment, e->x, e->y, e->hspeed(), e->vspeed(), 2});
    return out;
}

// ---------------------------------------------------------------- plans

struct Plan {
    int dir0, dir1, turnAt;  // -1 left, 0 none, 1 right; dir1 from frame turnAt
    int jumpAt;              // frame of the jump press, -1 none
    int jumpHold;            // frames it is held
};

std::vector<Plan> plans() {
    std::vector<Plan> out;
    for (int d0 : {-1, 0, 1})
        for (int jump : {-1, 0, 6, 12})
            for (int hold : {4, 16}) {
                if (jump < 0 && hold != 16) continue;
                out.push_back({d0, d0, 0, jump, hold});
                for (int d1 : {-1, 0, 1})
                    if (d1 != d0) out.push_back({d0, d1, 10, jump, hold});
            }
    return out;
}

Keys keysAt(const Plan& p, int k) {
    Keys keys;
    int d = k < p.turnAt ? p.dir0 : p.dir1;
    keys.left = d < 0;
    keys.right = d > 0;
    if (p.jumpAt < 0) {
        keys.jump = false;
    } else if (k < p.jumpAt) {
        keys.jump = false;  // a jump held from before is let go, so it can be pressed again
    } else {
        keys.jump = k < p.jumpAt + p.jumpHold;
    }
    return keys;
}

class Robot {
public:
    Robot(Game& g, Style s) : g_(g), style_(s), plans_(plans()) {}

    Keys decide() {
        Keys k;
        auto players = allPlayers(g_);
        if (players.empty()) return k;
        const PlayerBody& p = *players.front();
        if (g_.exists(kindNamed("Obj_Door"))) {
            k.right = true;
            return k;
        }
        Body now{p.x, p.y, p.h, p.v, jumpHeld_};
        std::vector<Shot> shots = shotsOf(g_);
        double goal = goalX();
        double best = -1e18;
        Plan chosen = plans_.front();
        for (const Plan& plan : plans_) {
            double score = judge(plan, now, shots, goal);
            if (score > best) best = score, chosen = plan;
        }
        k = keysAt(chosen, 0);
        jumpHeld_ = k.jump;
        return k;
    }

private:
    // Where to be when the shots leave a choice: away from a grenade that
    // has not burst yet, else the middle (or wherever the style waits).
    double goalX() const {
        if (const Entity* grenade = g_.first(kindOf<Obj_Boss1_Grenade>()))
            return grenade->x < 320 ? kRight - style_.farSide : kLeft + style_.farSide;
        return style_.home;
    }

    double judge(const Plan& plan, Body b, std::vector<Shot> shots, double goal) const {
        double worst = 1e9;
        double score = 0;
        for (int k = 0; k < style_.horizon; ++k) {
            for (Shot& s : shots) {
                if (s.gone) continue;
                double c = clearance(b, s) - style_.margin;
                if (c < 0) {
                    // a hit: the sooner, the worse
                    return -1e9 + k * 1e6 + worst;
                }
                worst = std::min(worst, c);
            }
            for (Shot& s : shots) stepShot(s, b);
            stepBody(b, keysAt(plan, k));
        }
        score += std::min(worst, 40.0) * 10;
        score -= std::fabs(b.x - goal) * 0.3;
        if (b.x < 24 || b.x > kRight - 24) score -= 50;  // off the walls
        if (plan.jumpAt >= 0) score -= 3;                // no needless hops
        return score;
    }

    Game& g_;
    Style style_;
    std::vector<Plan> plans_;
    bool jumpHeld_ = false;
};

void press(RobotKeys& hands, long long frame, const Keys& k) {
    hands.set(frame, key::A, k.left);
    hands.set(frame, key::D, k.right);
    hands.set(frame, key::Space, k.jump);
}

RobotOutcome play(const Style& style) {
    RobotRun run(kRoom);
    RobotOutcome out;
    if (!run.start()) return out;
    Game& game = run.game();
    Robot robot(game, style);
    const long long limit = static_cast<long long>(kGoldSeconds * kFps) + 240;
    auto decide = [&](long long f) {
        press(run.keys(), f, robot.decide());
        return true;
    };
    auto countDeaths = [&](long long f) {
        if (run.hadPlayer() && !anyPlayer(game) && !game.exists(kindNamed("Obj_Door"))) {
            ++out.deaths;
            if (getenv("BOT_VERBOSE")) {
                const auto* body = game.first<Obj_Boss1_Body>();
                std::printf("  frame %lld: died at %.0f,%.0f; lives %d; orbs %d missiles %d fragments %d\n", f,
                            run.lastX(), run.lastY(), body ? body->Lives : 0,
                            game.count(kindOf<Obj_Boss1_SmallOrb>()), game.count(kindOf<Obj_Boss1_MiniMissiles>()),
                            game.count(kindOf<Obj_Boss1_GrenadeParticles>()));
            }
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
    const FightRobot robot{"boss1_bot", kRoom, "ZORAZADID outlived", "the gold time", 12, 11, kGoldSeconds - 5};
    return playFightTries<Style>(
        robot, argc, argv,
        [](Style& s, std::mt19937& jitter) {
            s.horizon = std::uniform_int_distribution<int>(26, 42)(jitter);
            s.margin = std::uniform_real_distribution<double>(1.5, 5)(jitter);
            s.home = std::uniform_real_distribution<double>(200, 440)(jitter);
            s.farSide = std::uniform_real_distribution<double>(40, 110)(jitter);
        },
        play);
}
