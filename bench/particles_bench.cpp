// Particle load: a room full of blood and stars (what a string of deaths and
// checkpoints throws about), falling and bouncing inside a box of wall
// blocks, topped up as they fade so about 2,000 are alive every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/game.h"
#include "engine/headless.h"

using namespace bh;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kBlock = 32;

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
BH_KIND(bParticleTap, "", "", 0, false);

struct ParticleRoom {
    RecordingDraw draw;
    HeadlessAudio audio;
    HeadlessSystem system;
    std::unique_ptr<Game> game;

    explicit ParticleRoom(int particles) {
        GameOptions o;
        o.seeded = true;
        o.seed = 1;
        o.headless = true;
        game = std::make_unique<Game>(o, &draw, &audio, &system);
        RoomData r;
        r.name = "Room_ParticleBench";
        r.width = kWidth;
        r.height = kHeight;
        auto block = [&](int x, int y) {
            PlacedObject p;
            p.kind = "oBlock";
            p.x = x;
            p.y = y;
            r.objects.push_back(p);
        };
        for (int x = 0; x < kWidth; x += kBlock) block(x, kHeight - kBlock);  // floor
        for (int y = 0; y < kHeight - kBlock; y += kBlock) {                  // walls
            block(0, y);
            block(kWidth - kBlock, y);
        }
        game->addRoom(r);
        std::string error;
        game->start("Room_ParticleBench", error);
        game->create<bParticleTap>(0, 0)->target = particles;
        for (int i = 0; i < 60; ++i) game->step();  // past the first wave's fade
    }
};

void particleFrame(benchmark::State& state) {
    ParticleRoom room((int)state.range(0));
    for (auto _ : state) room.game->step();
    state.SetLabel(std::to_string(room.game->entityCount()) + " entities");
}
BENCHMARK(particleFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
