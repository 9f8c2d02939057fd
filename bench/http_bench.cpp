// What Game Jolt costs the game thread, as in a window (nothing waits for
// the network): the frame that sends a request and the frame its answer
// arrives in, against idle frames of the same run, with a server on
// 127.0.0.1 that answers at once and one that answers after 2 s; and
// reading a 10,000-record answer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/http_client.h"
#include "game/online/gamejolt.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_world.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads each Game Jolt answer as the game's receivers do.
class BenchHttpReceiver : public bh::Entity {
public:
    void onAsync(const bh::AsyncEvent& e) override {
        if (bh::gj_result_id(e) == 0) return;
        benchmark::DoNotOptimize(bh::gj_result_status(game(), e));
        ++answers;
    }
    int answers = 0;
};
BH_ROOT_KIND(BenchHttpReceiver, "", 0, false);

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

void BM_GameJoltFrames(benchmark::State& state) {
    const int delayMs = static_cast<int>(state.range(0));
    bh::LocalHttpServer server([delayMs](const bh::RecordedRequest&) {
        return bh::CannedAnswer{200, "success:\"true\"\r\n", "", delayMs};
    });
    bh::TestWorld world;
    world.make(bh::barrenOptions());
    bh::setHttpWaitsEachFrame(*world, false);
    bh::gj_init(*world, "1", "0123456789abcdef0123456789abcdef", server.base());
    bh::gameJolt(*world).gj_user = "bench";
    bh::gameJolt(*world).gj_token = "token";
    std::string error;
    world.enter(bh::openRoom("Room_Bench", 640, 360), error);
    auto* receiver = world->create<BenchHttpReceiver>(0, 0);
    bh::httpClient(*world);  // the client and its pump exist before the first timed frame

    std::vector<double> idle, send, receive;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            const auto t0 = Clock::now();
            world.step();
            idle.push_back(microseconds(Clock::now() - t0));
        }
        const int before = receiver->answers;
        auto t0 = Clock::now();
        bh::gj_session_ping(*world, true);
        world.step();
        send.push_back(microseconds(Clock::now() - t0));
        while (receiver->answers == before) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            t0 = Clock::now();
            world.step();
            const double us = microseconds(Clock::now() - t0);
            (receiver->answers == before ? idle : receive).push_back(us);
        }
    }
    state.counters["idle_median_us"] = percentile(idle, 0.5);
    state.counters["idle_p99_us"] = percentile(idle, 0.99);
    state.counters["idle_worst_us"] = percentile(idle, 1);
    state.counters["send_median_us"] = percentile(send, 0.5);
    state.counters["send_worst_us"] = percentile(send, 1);
    state.counters["receive_median_us"] = percentile(receive, 0.5);
    state.counters["receive_worst_us"] = percentile(receive, 1);
}
BENCHMARK(BM_GameJoltFrames)->Arg(0)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameJoltFrames)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GameJoltRead10000Records(benchmark::State& state) {
    bh::TestWorld world;
    world.make(bh::barrenOptions());
    std::string body = "success:\"true\"\r\n";
    for (int i = 0; i < 10000; ++i)
        body += "id:\"" + std::to_string(i) + "\"\r\ntitle:\"Trophy " + std::to_string(i) +
                "\"\r\ndescription:\"Jump a lot\"\r\n";
    auto answer = std::make_shared<nlohmann::json>(
        nlohmann::json{{"id", 1}, {"status", 0}, {"http_status", 200}, {"result", body}});
    const bh::AsyncEvent e{bh::AsyncEvent::Type::Http, answer};
    for (auto _ : state) {
        bh::gameJolt(*world).gj_handletypemap[1] = bh::kGjRecords;
        benchmark::DoNotOptimize(bh::gj_result_status(*world, e));
    }
    state.counters["records"] = bh::gj_result_data_count(*world);
}
BENCHMARK(BM_GameJoltRead10000Records)->Unit(benchmark::kMillisecond);

}  // namespace
