// Rooms packed to the limits a room file may reach with the kinds that move
// every frame: walkers (never put to sleep) and push blocks, all stacked on
// one spot of a floor in view, where each one's wall and neighbour tests meet
// all the others. Median, 99th percentile and worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/support/game_world.h"

using namespace bh;

namespace {

struct DenseRoom {
    TestWorld world{headlessOptions()};
    DenseRoom(const char* kind, int count) {
        configureWorld(*world);
        RoomData r = openRoom("Room_DenseBench", kScreenWidth, kScreenHeight);
        floorOfBlocks(r, kScreenHeight - 32);
        for (int i = 0; i < count; ++i) r.objects.push_back(placed(kind, 400 + (i % 7), kScreenHeight - 64));
        std::string error;
        world.enter(r, error);
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5))];
}

void BM_DenseRoom(benchmark::State& state, const char* kind) {
    DenseRoom room(kind, (int)state.range(0));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        room.world.step();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["entities"] = (double)room.world->entityCount();
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["worst_us"] = percentile(micros, 1.0);
}
BENCHMARK_CAPTURE(BM_DenseRoom, walkers, "Obj_Enemy0")->Arg(100)->Arg(500)->Arg(2000)->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DenseRoom, push_blocks, "oPushBlock")->Arg(100)->Arg(500)->Arg(2000)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace
