// A player robot for ICY's arena (Room_C3_Lvl10): it plays the fight in a
// headless game exactly as the runner would (same set-up, seed 1, input fed
// between frames), reading the boss and the ice shards every frame, and
// writes what it pressed as an input script. That script is the level's
// replay.
//
//   boss2_bot OUT.input [--tries N]
//
// It lures the boss into the spikes from across a bed of them, keeps out of
// the way of the thrown boss and of the falling shards (it foresees where
// each shard will be), lands on the boss while it lies on its back and goes
// on to the door. Its style has a little seeded jitter (where it waits, how
// far it jumps from); each try starts over with another one, and the try
// kept is the one with the fewest deaths, then the shortest time, within
// the pace goal. Prints the level time and deaths of the try kept.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/base/oParSolid.h"
#include "game/core/oPlayer.h"
#include "game/enemies/Obj_Boss2.h"
#include "game/enemies/Obj_Boss2_Hielo.h"
#include "tools/bots/robot_run.h"

using namespace bh;

namespace {

constexpr const char* kRoom = "Room_C3_Lvl10";
constexpr double kPaceSeconds = 180;  // our goal for the fight
constexpr int kFps = 60;
constexpr double kStandY = 256;  // the player's y on the floor
constexpr double kDoorX = 608;

// The floor between the walls and the two beds of spikes, as the player's x
// may stand on it with a few pixels to spare.
struct Segment {
    double left, right;
};
constexpr Segment kSegments[] = {{10, 182}, {234, 406}, {458, 630}};
// The beds of spikes, as the player's x must not be over them on the floor.
constexpr double kBedLeft[] = {186, 410}, kBedRight[] = {230, 454};

// Boxes, from the images: the player's x - 7 .. x + 7 and y - 12 .. y + 16;
// a shard's x - 4 .. x + 4 and y - 10 .. y + 10; the boss's 20 either side and
// 16 up and down.
constexpr double kPlayerHalf = 7, kPlayerTop = 12, kPlayerBottom = 16;
constexpr double kShardHalf = 4, kShardHalfHeight = 10;
constexpr double kBossHalf = 20, kBossHalfHeight = 16;

int segmentOf(double x) {
    for (int i = 0; i < 3; ++i)
        if (x <= kSegments[i].right + (i < 2 ? 4 : 100)) return i;
    return 2;
}

double clampTo(int seg, double x) { return std::clamp(x, kSegments[seg].left, kSegments[seg].right); }

struct Keys {
    bool left = false, right = false, jump = false;
};

struct Style {
    double jumpFrom = 40;    // horizontal distance to the lying boss at take-off
    double lureInset = 0;    // where it waits for the charge, nearer to or further from the bed
    double dodgeMargin = 3;  // pixels it keeps from a shard's path
};

void press(RobotKeys& hands, long long frame, const Keys& k) {
    hands.set(frame, key::A, k.left);
    hands.set(frame, key::D, k.right);
    hands.set(frame, key::Space, k.jump);
}

// How far a player running at `h` slides on once it lets go (the ground
// brakes it by 2 a frame).
double stopDistance(double h) {
    double d = 0;
    for (double v = std::fabs(h); v > 0; v -= 2) d += v;
    return d;
}

bool onGround(const oPlayer& p) { return p.placeMeeting(p.x, p.y + 1, kindOf<oParSolid>()); }

// A shard's way down, frame by frame, as its update will see it.
struct ShardPath {
    double x, y, vs;
    int framesToSolid;  // frames until solids break it (0: they do now)
};

class Robot {
public:
    Robot(Game& g, Style s) : g_(g), style_(s) {}

    Keys decide() {
        Keys k;
        const oPlayer* p = g_.first<oPlayer>();
        if (!p) return k;
        ground_ = onGround(*p);
        readShards();
        const Obj_Boss2* boss = g_.first<Obj_Boss2>();
        // The goal is chosen on the ground only, so a jump is carried
        // through; while the boss is thrown it stays.
        if (!boss) {
            goal_ = kDoorX;
        } else if (boss->State == "Vulnerable" && boss->Landed == 0) {
            if (!shardsLeft()) return stomp(*p, *boss);
            if (ground_) goal_ = approachSpot(*p, *boss);
        } else if ((ground_ || boss->State == "Vulnerable") && boss->State != "Damaged") {
            goal_ = lureSpot(*p, *boss);
        }
        double goal = goal_;
        if (boss && boss->State == "Attack") {
            Keys e;
            if (jumpOverCharge(*p, *boss, e)) return e;
        }
        // Out of the shards' way, near where it wants to be.
        if (ground_ && shardsLeft()) return goTo(*p, safeSpot(*p, goal, boss), true);
        return goTo(*p, goal, false);
    }

    bool jumpWasHeld = false;

private:
    void readShards() {
        shards_.clear();
        for (Entity* e : g_.all(kindOf<Obj_Boss2_Hielo>())) {
            auto* s = static_cast<Obj_Boss2_Hielo*>(e);
            int toSolid = s->CanColide ? 0 : std::max(0, s->timer(Obj_Boss2_Hielo::kSolidTimer));
            shards_.push_back({double(s->x), double(s->y), s->vspeed(), toSolid});
        }
    }
    // Shards still above the floor.
    bool shardsLeft() const {
        for (const ShardPath& s : shards_)
            if (s.y < kStandY + kPlayerBottom + kShardHalfHeight + 40) return true;
        return false;
    }

    // Whether a shard overlaps a player standing at `px` `t` frames from now.
    bool shardHits(double px, double py, int t) const {
        for (const ShardPath& s : shards_) {
            if (std::fabs(s.x - px) >= kPlayerHalf + kShardHalf + style_.dodgeMargin) continue;
            double y = s.y, vs = s.vs;
            bool gone = false;
            for (int k = 1; k <= t; ++k) {
                vs += Obj_Boss2_Hielo::kSpeedUp;
                if (k > 1) y += vs - Obj_Boss2_Hielo::kSpeedUp;  // the motion of the frame before
                if (k >= s.framesToSolid && y + kShardHalfHeight > kStandY + kPlayerBottom) gone = true;
            }
            if (gone) continue;
            if (y + kShardHalfHeight + 2 > py - kPlayerTop && y - kShardHalfHeight - 2 < py + kPlayerBottom)
                return true;
        }
        return false;
    }

    bool threatened(const oPlayer& p) const {
        for (int t = 1; t < 6; ++t)
            if (shardHits(p.x + p.h * t, p.y, t)) return true;
        return false;
    }

    // Plays the run to `target` forward on the ground (accelerating, then
    // braking near it) and tells whether a shard falls on it on the way.
    bool pathHit(const oPlayer& p, double target, const Obj_Boss2* boss) const {
        double x = p.x, h = p.h;
        for (int t = 1; t <= 45; ++t) {
            double dx = target - x;
            bool coming = (dx > 0 && h > 0) || (dx < 0 && h < 0);
            if (std::fabs(dx) > 2 && !(coming && std::fabs(dx) <= stopDistance(h) + 2))
                h = std::clamp(h + (dx > 0 ? 1 : -1), -5.5, 5.5);
            else h = Approach(h, 0, 2);
            x += h;
            if (shardHits(x, kStandY, t) || (boss && nearBoss(*boss, x))) return true;
        }
        return false;
    }

    // The spot of its own stretch of floor nearest to `goal` that no shard
    // falls on while it gets there and waits, keeping off the boss.
    double safeSpot(const oPlayer& p, double goal, const Obj_Boss2* boss) const {
        int seg = segmentOf(p.x);
        double bestX = p.x, bestCost = 1e18;
        for (double x = kSegments[seg].left; x <= kSegments[seg].right; x += 4) {
            double cost = std::fabs(x - clampTo(seg, goal)) + 0.3 * std::fabs(x - p.x);
            if (boss && nearBoss(*boss, x)) cost += 5000;
            if (pathHit(p, x, boss)) cost += 10000;
            if (cost < bestCost) bestCost = cost, bestX = x;
        }
        if (std::fabs(bestX - p.x) < 3 && !pathHit(p, p.x, boss)) return p.x;
        return bestX;
    }

    // Where the boss is or will land, with room to spare.
    bool nearBoss(const Obj_Boss2& b, double x) const {
        if (b.State == "Damaged") {
            double land = b.x + b.hsp * std::max(0, b.timer(Obj_Boss2::kThrownTimer));
            return x > std::min(double(b.x), land) - 40 && x < std::max(double(b.x), land) + 40;
        }
        if (b.State == "Vulnerable") return std::fabs(x - b.x) < kBossHalf + kPlayerHalf + 8;
        return false;
    }

    // Across a bed of spikes from the boss, so its charge ends in them, and
    // clear of where the throw puts it down.
    // Landed on in the middle, it carries on the way it came.
    double lureSpot(const oPlayer& p, const Obj_Boss2& b) const {
        int seg = segmentOf(b.x);
        if (seg == 2) return 270 - style_.lureInset;
        if (seg == 0) return 372 + style_.lureInset;
        double side = b.Landed ? -cameFrom_ : (p.x < b.x ? -1 : 1);
        return side < 0 ? 60 : 580;
    }

    // A charge coming at it on its own stretch of floor: jump it.
    bool jumpOverCharge(const oPlayer& p, const Obj_Boss2& b, Keys& k) {
        if (segmentOf(b.x) != segmentOf(p.x)) return false;
        double dx = b.x - p.x;
        bool closing = (dx > 0 && b.hsp < -2) || (dx < 0 && b.hsp > 2);
        if (!ground_) {
            if (jumpWasHeld && std::fabs(dx) < 90) {
                k.jump = true;
                return true;
            }
            return false;
        }
        if (closing && std::fabs(dx) < kBossHalf + kPlayerHalf + std::fabs(b.hsp) * 6 + 4 && !jumpWasHeld) {
            k.jump = true;
            return true;
        }
        return false;
    }

    // Runs to `target`, jumping any bed of spikes on the way.
    Keys goTo(const oPlayer& p, double target, bool dodging) {
        Keys k;
        double dx = target - p.x;
        double slack = dodging ? 2 : 6;
        bool coming = (dx > 0 && p.h > 0) || (dx < 0 && p.h < 0);
        bool braking = ground_ && coming && std::fabs(dx) <= stopDistance(p.h) + slack;
        if (dx > slack && !braking) k.right = true;
        if (dx < -slack && !braking) k.left = true;
        if (!ground_) {
            k.jump = jumpWasHeld;          // the full jump
            if (std::fabs(dx) <= slack) {  // brake in the air
                if (p.h > 0.5) k.left = true, k.right = false;
                if (p.h < -0.5) k.right = true, k.left = false;
            }
            return k;
        }
        for (int i = 0; i < 2; ++i) {
            bool ahead = dx > 0 ? kBedLeft[i] > p.x && kBedLeft[i] < target
                                : kBedRight[i] < p.x && kBedRight[i] > target;
            double gap = dx > 0 ? kBedLeft[i] - p.x : p.x - kBedRight[i];
            if (ahead && gap < 14 + std::fabs(p.h) && !jumpWasHeld) k.jump = true;
        }
        return k;
    }

    // Beside it, jump straight up, and drift over it only once the feet are
    // above its top: touching its side crushes.
    Keys stomp(const oPlayer& p, const Obj_Boss2& b) {
        Keys k;
        cameFrom_ = p.x < b.x ? -1 : 1;
        int mySeg = segmentOf(p.x), itsSeg = segmentOf(b.x);
        double dx = b.x - p.x;
        double side = dx > 0 ? -1 : 1;
        if ((mySeg != itsSeg || side != approachSide(p, b)) && ground_ && std::fabs(dx) > 60)
            return goTo(p, approachSpot(p, b), false);
        if (!ground_) {
            k.jump = true;
            double top = b.y - kBossHalfHeight;
            bool feetAboveTop = p.y + kPlayerBottom < top - 1;
            double reach = kBossHalf + kPlayerHalf;
            if (feetAboveTop) {
                double ahead = b.x - (p.x + p.h * 6);
                if (ahead > 2) k.right = true;
                if (ahead < -2) k.left = true;
            } else if (std::fabs(b.x - (p.x + p.h * 4)) < reach + 6) {
                (side > 0 ? k.right : k.left) = true;
            }
            return k;
        }
        double reach = kBossHalf + kPlayerHalf;
        if (std::fabs(dx) < reach + 3) {
            (side > 0 ? k.right : k.left) = true;
            return k;
        }
        if (std::fabs(dx) > style_.jumpFrom + 4) return goTo(p, b.x + side * style_.jumpFrom, false);
        if (std::fabs(p.h) < 0.5 && !jumpWasHeld) k.jump = true;
        return k;
    }

    // Beside the lying boss, on the player's side of it, where a jump onto it
    // starts.
    double approachSpot(const oPlayer& p, const Obj_Boss2& b) const {
        return b.x + approachSide(p, b) * style_.jumpFrom;
    }
    // From the wall's side, so that the bounce carries it on, away from the
    // charge to come, toward the next place to wait; in the middle, from its
    // own side.
    static double approachSide(const oPlayer& p, const Obj_Boss2& b) {
        int seg = segmentOf(b.x);
        if (seg == 0) return -1;
        if (seg == 2) return 1;
        return b.x > p.x ? -1 : 1;
    }

    Game& g_;
    Style style_;
    bool ground_ = false;
    double goal_ = 0;
    double cameFrom_ = -1;  // the side it landed on the boss from
    std::vector<ShardPath> shards_;
};

struct BossSeen {
    double x = 0, y = 0;
    std::string state;
};

void describeDeath(Game& g, long long f, double px, double py, const BossSeen& b) {
    std::printf("  frame %lld: died at %.0f,%.0f; boss was at %.0f,%.0f %s;", f, px, py, b.x, b.y,
                b.state.c_str());
    std::printf(" shards %d\n", g.count(kindOf<Obj_Boss2_Hielo>()));
}

RobotOutcome play(const Style& style) {
    RobotRun run(kRoom);
    RobotOutcome out;
    if (!run.start()) return out;
    Game& game = run.game();
    Robot robot(game, style);
    const long long limit = static_cast<long long>(kPaceSeconds * kFps);
    BossSeen seen;
    auto decide = [&](long long f) {
        if (auto* b = game.first<Obj_Boss2>()) seen = {double(b->x), double(b->y), b->State};
        Keys k = robot.decide();
        press(run.keys(), f, k);
        robot.jumpWasHeld = k.jump;
        return true;
    };
    auto countDeaths = [&](long long f) {
        if (run.hadPlayer() && !game.exists(kindOf<oPlayer>()) && game.room().name == kRoom) {
            ++out.deaths;
            if (getenv("BOT_VERBOSE")) describeDeath(game, f, run.lastX(), run.lastY(), seen);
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
    const FightRobot robot{"boss2_bot", kRoom, "ICY beaten", "the pace goal", 20, 11, kPaceSeconds - 20};
    return playFightTries<Style>(
        robot, argc, argv,
        [](Style& s, std::mt19937& jitter) {
            s.jumpFrom = std::uniform_real_distribution<double>(36, 46)(jitter);
            s.lureInset = std::uniform_real_distribution<double>(-20, 20)(jitter);
            s.dodgeMargin = std::uniform_real_distribution<double>(2, 6)(jitter);
        },
        play);
}
