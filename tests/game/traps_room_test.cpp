// The traps test room, played through from the start to the door by a
// simple player that reads the traps as a person would: it jumps what lies
// on the floor, shoves the crate into the saw behind it, and waits at the
// timed traps until they open (the sliding saw coming back, the circling saw
// past its low point, the vertical saw going up, the flame throwers resting,
// the shock wave young, the thunder port just discharged).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/base/Obj_Pinchos.h"
#include "game/base/pixel_mover.h"
#include "game/core/Obj_CheckPointOff.h"
#include "game/core/oPlayer.h"
#include "game/mechanics/Obj_Flame.h"
#include "game/mechanics/Obj_FlameThrower.h"
#include "game/mechanics/Obj_FlameThrowerRotative.h"
#include "game/mechanics/Obj_GeneradorOndaExplosiva.h"
#include "game/mechanics/Obj_LavaUP.h"
#include "game/mechanics/Obj_OndaExplosiva.h"
#include "game/mechanics/Obj_PinchosSalir.h"
#include "game/mechanics/Obj_Sierra.h"
#include "game/mechanics/Obj_ThunderPort.h"
#include "game/mechanics/oPushBlock.h"
#include "scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {

constexpr const char* kRoom = "Room_Test_Traps";
constexpr double kFloorTop = 576;
constexpr double kRunSpeed = 6;  // pixels a frame at full speed
constexpr int kFullJumpFrames = 20;
constexpr double kPi = 3.14159265358979323846;

// A stretch of floor to jump over, how high it stands and how fast it comes
// at the player.
struct Span {
    double left, right, top, hspeed;
};

// Frames of a full jump before the feet are above `height` over the floor,
// with a frame to spare: a jump rises 13 px in 2 frames, 24 in 4, 37 in 7.
double framesToRise(double height) { return height > 24 ? 7 : height > 5 ? 4 : 2; }

// A place to stop at until its trap lets the player by.
struct Gate {
    double waitAt;  // the player's x where it stops
    std::function<bool()> open;
    bool passed = false;  // it opened once the player got there
};

class TrapsRoomWalkTest : public ScenarioTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // Other seeds give other saw directions and flame rhythms: the room is
    // fair whichever it gets.
    GameOptions options(OsKind os) const override {
        GameOptions o = ScenarioTest::options(os);
        o.seed = GetParam();
        return o;
    }
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        std::string error;
        ASSERT_TRUE(loadGameRoom(kRoom, data, error)) << error;
        enter(kRoom);
    }

    template <class T> std::vector<T*> everyOne() {
        std::vector<T*> out;
        for (Entity* e : game->all(kindOf<T>(), true)) out.push_back(static_cast<T*>(e));
        return out;
    }
    void hold(int k, bool down) {
        if (down == game->input.held(k)) return;
        down ? game->input.keyDown(k) : game->input.keyUp(k);
    }

    // Everything lying on the floor, as wide as its image (emerging spikes
    // count while sunk too), saws by their box; a saw behind a crate is the
    // crate's business.
    std::vector<Span> floorHazards() {
        std::vector<Span> out;
        auto cell = [&](Entity* e, double top) { out.push_back({e->x, e->x + 32, e->y + top, 0}); };
        for (auto* e : everyOne<Obj_Pinchos>()) cell(e, 16);
        for (auto* e : everyOne<Obj_PinchosSalir>()) cell(e, 14);
        for (auto* e : everyOne<Obj_LavaUP>()) cell(e, 8);
        std::vector<oPushBlock*> crates = everyOne<oPushBlock>();
        for (auto* s : everyOne<Obj_Sierra>()) {
            if (s->y < kFloorTop - 48) continue;  // up in the air
            bool behindCrate =
                std::any_of(crates.begin(), crates.end(), [&](oPushBlock* c) { return c->x < s->x; });
            if (!behindCrate) out.push_back({s->x - 17, s->x + 17, s->y - 17, s->hspeed()});
        }
        std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        std::vector<Span> merged;  // touching cells are one stretch
        for (const Span& s : out)
            if (!merged.empty() && s.left <= merged.back().right + 1) {
                merged.back().right = std::max(merged.back().right, s.right);
                merged.back().top = std::min(merged.back().top, s.top);
            } else {
                merged.push_back(s);
            }
        return merged;
    }

    std::vector<Gate> gates() {
        std::vector<Gate> out;
        for (auto* s : everyOne<Obj_Sierra>()) {
            if (s->Direction == "H") {
                double mid = (s->p1 + s->p2) / 2;
                out.push_back(
                    {std::min(s->p1, s->p2) - 60, [s, mid] { return s->hspeed() < 0 && s->x > mid; }});
            } else if (s->Direction == "V") {
                out.push_back({s->x - 60, [s] { return s->vspeed() < 0 && s->y < 480; }});
            } else if (s->Direction == "Circle") {
                out.push_back({s->originX - s->R - 40, [s] {
                                   double bearing =
                                       std::atan2(-(s->y - s->originY), s->x - s->originX) * 180 / kPi;
                                   bearing = std::fmod(bearing + 360, 360);
                                   return bearing >= 295 && bearing <= 325;
                               }});
            }
        }
        auto noFlameNear = [this](double x) {
            for (auto* f : everyOne<Obj_Flame>())
                if (std::abs(f->x - x) < 200) return false;
            return true;
        };
        for (auto* t : everyOne<Obj_FlameThrower>())
            out.push_back({t->x - 60, [t, noFlameNear] {
                               return t->Count < 1 && t->timer(1) > 25 && noFlameNear(t->x);
                           }});
        for (auto* t : everyOne<Obj_FlameThrowerRotative>())
            out.push_back({t->x - 140, [t, noFlameNear] {
                               return t->Count < 1 && t->timer(1) > 45 && noFlameNear(t->x);
                           }});
        for (auto* g : everyOne<Obj_GeneradorOndaExplosiva>())
            out.push_back({g->x - 160, [this] {
                               for (auto* w : everyOne<Obj_OndaExplosiva>())
                                   if (w->imageAlpha < 1 - 5 * 0.014) return false;
                               return true;
                           }});
        for (auto* t : everyOne<Obj_ThunderPort>())
            out.push_back({t->x - 16 - Obj_ThunderPort::kReach - 7 - 30,
                           [t] { return t->Active == 0 && t->frame < 2; }});
        return out;
    }

    RoomData data;
};

TEST_P(TrapsRoomWalkTest, APlayerGetsFromTheStartToTheDoorWithoutDying) {
    double door = placedX(data, "Obj_Door");
    ASSERT_GT(door, 0) << "the room ends with a door";
    std::vector<Gate> waits = gates();
    ASSERT_EQ(waits.size(), 7u) << "three moving saws, two throwers, a generator, a thunder port";
    int jumpLeft = 0, frame = 0;
    double furthest = 0;
    bool crateBroken = false;
    for (; frame < 6000; ++frame) {
        if (game->room().name != kRoom) break;  // the door took it on
        oPlayer* p = player();
        ASSERT_NE(p, nullptr) << "died at frame " << frame << " after reaching x = " << furthest;
        furthest = std::max(furthest, p->x.get());
        crateBroken = crateBroken || !game->exists(kindOf<oPushBlock>());
        if (p->x >= door - 16) {
            EXPECT_EQ(game->all(kindOf<Obj_CheckPointOff>(), true).size(), 0u) << "every checkpoint passed";
            break;
        }
        const Box& b = p->bbox();
        bool grounded = OnGround(*p);
        bool waiting = false;
        for (Gate& g : waits) {
            if (g.passed || p->x < g.waitAt) continue;
            if (g.open()) g.passed = true;
            else waiting = true;
        }
        if (grounded && jumpLeft == 0 && !waiting)
            for (const Span& s : floorHazards()) {
                double gap = s.left - b.right;
                double closing = std::max(1.0, kRunSpeed - s.hspeed);
                double lead = framesToRise(kFloorTop - s.top);
                if (gap >= lead * closing && gap <= (lead + 1.5) * closing) jumpLeft = kFullJumpFrames;
            }
        hold(key::D, !waiting);
        hold(key::Space, jumpLeft > 0);
        if (jumpLeft > 0) --jumpLeft;
        step();
    }
    EXPECT_LT(frame, 6000) << "never reached the door; got to x = " << furthest;
    EXPECT_TRUE(crateBroken) << "the crate was shoved into the saw";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TrapsRoomWalkTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace bh
