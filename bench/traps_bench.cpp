// Trap load: one view packed with hazards, as the busiest saw levels are:
// fixed, sliding and circling saws spinning every frame (their boxes change
// with the spin), bumpers, emerging spikes changing collision boxes with
// their frames, turning flame throwers with their flames, shock waves and
// thunder ports, over a floor, with the player standing among them out of
// their reach so its contact checks run every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "engine/game.h"
#include "tests/support/game_world.h"

using namespace bh;

namespace {

constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight, kBlock = 32;

struct TrapRoom {
    TestWorld world{headlessOptions()};

    explicit TrapRoom(int rows) {
        configureWorld(*world);
        RoomData r = openRoom("Room_TrapBench", kWidth, kHeight);
        floorOfBlocks(r, kHeight - kBlock);
        auto text = [](const char* n, const char* v) { return Setting{n, std::string(v)}; };
        auto num = [](const char* n, double v) { return Setting{n, v}; };
        // Each row: bumpers at both ends with a sliding saw between, fixed
        // and circling saws, emerging spikes, a flame thrower.
        for (int row = 0; row < rows; ++row) {
            double y = 40 + row * (kHeight - 120.0) / rows;
            r.objects.push_back(placed("Obj_SierraCollider", 40, y - 16));
            r.objects.push_back(placed("Obj_SierraCollider", kWidth - 72, y - 16));
            r.objects.push_back(placed("Obj_Sierra", kWidth / 2.0, y,
                                       {text("Mode", "Move"), text("Direction", "H"), num("Speed", 5),
                                        num("p1", 56), num("p2", kWidth - 56)}));
            for (int i = 0; i < 8; ++i) {
                double x = 120 + i * 140;
                r.objects.push_back(placed("Obj_Sierra", x, y, {text("Mode", "")}));
                r.objects.push_back(placed("Obj_Sierra", x + 70, y,
                                           {text("Mode", "Move"), text("Direction", "Circle"),
                                            num("Angle", i % 2 ? 3 : -3), num("R", 30)}));
                r.objects.push_back(placed("Obj_PinchosSalir", x, y + 16));
            }
            if (row < rows / 2)  // flames reach 190 pixels: none down to the player
                r.objects.push_back(placed("Obj_FlameThrowerRotative", 80 + row * 180, y + 30));
        }
        r.objects.push_back(placed("Obj_GeneradorOndaExplosiva", 200, kHeight - 48));
        r.objects.push_back(placed("Obj_ThunderPort", 1000, kHeight - 48));
        std::string error;
        world.enter(std::move(r), error);
        // Standing on the floor, where no trap reaches it.
        world->createByName("oPlayer", 600, kHeight - kBlock - 16);
        world.step(30);
    }
};

void trapsFrame(benchmark::State& state) {
    TrapRoom room((int)state.range(0));
    KindId player = Kinds::registry().find("oPlayer");
    for (auto _ : state) room.world->step();
    if (!room.world->exists(player))
        state.SkipWithError("a trap reached the player: the room measures deaths");
    state.SetLabel(std::to_string(room.world->entityCount()) + " entities");
}
BENCHMARK(trapsFrame)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
