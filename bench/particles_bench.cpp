// Particle load: a room full of blood and stars (what a string of deaths and
// checkpoints throws about), falling and bouncing inside a box of wall
// blocks, topped up as they fade so about 2,000 are alive every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "engine/game.h"
#include "tests/support/game_world.h"

using namespace bh;

namespace {

constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight, kBlock = 32;

// Makes new blood and stars in its begin update until `target` are alive.
struct bParticleTap : Entity {
    int target = 2000;
    KindId blood = Kinds::registry().find("oBlood");
    KindId stars = Kinds::registry().find("oStarsBanderin");
    void onBeginUpdate() override {
        Game& g = game();
        int alive = g.count(blood) + g.count(stars);
        for (int i = alive; i < target; ++i)
            g.create(i % 2 ? blood : stars, rng().range(2 * kBlock, kWidth - 2 * kBlock),
                     rng().range(2 * kBlock, kHeight - 3 * kBlock));
    }
};
BH_ROOT_KIND(bParticleTap, "", 0, false);

struct ParticleRoom {
    TestWorld world{headlessOptions()};

    explicit ParticleRoom(int particles) {
        configureWorld(*world);
        RoomData r = openRoom("Room_ParticleBench", kWidth, kHeight);
        floorOfBlocks(r, kHeight - kBlock);
        for (int y = 0; y < kHeight - kBlock; y += kBlock) {  // walls
            r.objects.push_back(placed("oBlock", 0, y));
            r.objects.push_back(placed("oBlock", kWidth - kBlock, y));
        }
        std::string error;
        world.enter(std::move(r), error);
        world->create<bParticleTap>(0, 0)->target = particles;
        world.step(60);  // past the first wave's fade
    }
};

void particleFrame(benchmark::State& state) {
    ParticleRoom room((int)state.range(0));
    for (auto _ : state) room.world->step();
    state.SetLabel(std::to_string(room.world->entityCount()) + " entities");
}
BENCHMARK(particleFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
