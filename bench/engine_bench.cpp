// Engine speed: a level of wall blocks with moving entities that test for
// walls every pixel they move, as the player does, and a keeper that
// suspends everything outside the view each frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/game.h"
#include "tests/support/test_world.h"

using namespace bh;

namespace {

struct bWall : Entity {};
BH_ROOT_KIND(bWall, "", 0, false);

// Walks back and forth inside the view, testing for walls one pixel ahead.
struct bWalker : Entity {
    double h = 3;
    void onEndUpdate() override {
        for (int i = 0; i < 3; ++i) {
            double s = h > 0 ? 1 : -1;
            if (placeMeeting(x + s, y, kindOf<bWall>())) {
                h = -h;
                break;
            }
            x += s;
        }
        placeMeeting(x, y + 1, kindOf<bWall>());
    }
};
BH_ROOT_KIND(bWalker, "", 0, false);

// Keeps only the view's surroundings awake, as the player's timer does.
struct bKeeper : Entity {
    void onUpdate() override {
        Game& g = game();
        const View& v = g.room().view;
        g.suspendOutside(Box{v.x - 300, v.y - 300, v.x + v.w + 300, v.y + v.h + 300}, this, {});
    }
};
BH_ROOT_KIND(bKeeper, "", 0, false);

struct Level {
    TestWorld world{barrenOptions(0)};
    std::unique_ptr<Game>& game = world.game;

    // `blocks` walls in a square room; 200 walkers in the view at the top left.
    explicit Level(int blocks) {
        SpriteInfo s;
        s.name = "bBlock";
        s.width = s.height = 32;
        s.maskRight = s.maskBottom = 31;
        SpriteId block = game->assets.addSprite(s);
        s.name = "bWalker";
        s.width = s.height = 16;
        s.maskRight = s.maskBottom = 15;
        SpriteId walker = game->assets.addSprite(s);
        int side = (int)std::ceil(std::sqrt(blocks * 4.0));  // room side in blocks, a quarter filled
        RoomData r = openRoom("Room_Bench", side * 32, side * 32);
        r.viewWidth = kScreenWidth;
        r.viewHeight = kScreenHeight;
        std::string error;
        world.enter(std::move(r), error);
        int made = 0;
        for (int row = 1; row < side && made < blocks; row += 2)
            for (int col = 0; col < side && made < blocks; col += 2, ++made)
                game->create<bWall>(col * 32, row * 32)->setSprite(block);
        for (int i = 0; i < 200; ++i) {
            Entity* e = game->create<bWalker>(40 + (i % 20) * 60, 2 + (i / 20) * 64);
            e->setSprite(walker);
        }
        game->create<bKeeper>(0, 0);
    }
};

void frameCost(benchmark::State& state) {
    Level level((int)state.range(0));
    for (auto _ : state) level.game->step();
    state.SetLabel(std::to_string(level.game->entityCount()) + " entities");
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["maxRSS_MB"] = u.ru_maxrss / 1024.0;
}
BENCHMARK(frameCost)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void collisionTestGrid(benchmark::State& state) {
    Level level((int)state.range(0));
    Entity* probe = level.game->first(kindOf<bWalker>());
    double x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe->placeMeeting(x, 40, kindOf<bWall>()));
        x = x > 1200 ? 0 : x + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(collisionTestGrid)->Arg(5000)->Arg(50000);

// The same test as a plain scan over every entity, for comparison.
void collisionTestScan(benchmark::State& state) {
    Level level((int)state.range(0));
    Entity* probe = level.game->first(kindOf<bWalker>());
    std::vector<Entity*> walls = level.game->all(kindOf<bWall>());
    double x = 0;
    for (auto _ : state) {
        Box b = probe->bboxAt(x, 40);
        bool hit = false;
        for (Entity* w : walls)
            if (w->bbox().overlaps(b)) {
                hit = true;
                break;
            }
        benchmark::DoNotOptimize(hit);
        x = x > 1200 ? 0 : x + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(collisionTestScan)->Arg(5000)->Arg(50000);

}  // namespace
