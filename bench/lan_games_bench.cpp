// The LAN mini-games on the host, with three test peers over 127.0.0.1 each
// sending its PlayerState every frame, in the game rooms as the room script
// makes them, from the end of the countdown on:
//   BM_LanGameHostFrame/game:0   a plain game room (Coloryze)
//   BM_LanGameHostFrame/game:1   SuicideSquad, bombs going
//   BM_LanGameHostFrame/game:2   TheBoulder, the boulder flying
//       the host's frame median and p99 (µs), bytes a second to each joiner
//   BM_LanBoulderLongRun         10,000 frames of TheBoulder: whether the
//       boulder is still inside the room, its speed, and the host's frame
//       median, p99 and worst over the last 1,000 frames (µs)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/network.h"
#include "game/base/save_file.h"
#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_services.h"
#include "game/lan/lan_wire.h"
#include "game/shell/setup.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_peer.h"
#include "tests/support/test_world.h"

namespace bh {
namespace {

using Clock = std::chrono::steady_clock;
using Host = Obj_Multiplayer_LAN_Server;
using Boulder = Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server;

const char* const kBenchGames[] = {"Coloryze", "SuicideSquad", "TheBoulder"};
constexpr int kPeers = 3;
constexpr double kRoomFps = 60;

struct GameBench {
    TempFolder folder{"brinkhop-lan-games-bench"};
    TestWorld world;
    Host* host = nullptr;
    std::vector<std::unique_ptr<TestPeer>> peers;

    // The host in the lobby, three peers joined, then the game running with
    // all four players in it.
    explicit GameBench(const char* game) {
        world.make(headlessOptions(5));
        configureWorld(*world);
        saveFile(*world).setFolder(folder.path());
        lanOptions(*world).portSearchStart = freeLocalPort();
        world->addRoom(openRoom(lan::kLobbyRoom, 1280, 720));
        std::string error;
        world.enter(lan::kLobbyRoom, error);
        host = world->create<Host>(0, 0);
        host->GameList = {game};
        world.step();
        for (int i = 0; i < kPeers; ++i) {
            peers.push_back(std::make_unique<TestPeer>());
            peers.back()->connect(host->port);
        }
        for (int f = 0; f < 200 && host->SocketList.size() < size_t(kPeers); ++f) {
            world.step();
            for (auto& p : peers) p->pump(1);
        }
        host->startGame(game);
        // The welcome card and the countdown, as in play.
        for (int f = 0; f < 400 && !host->GameStart; ++f) {
            world.step();
            for (auto& p : peers) {
                p->pump(0);
                p->inbox.clear();
            }
        }
    }
    // One frame: every peer's state in, the host's frame, every peer reads.
    double frame(int n, uint64_t& fromHost) {
        for (size_t i = 0; i < peers.size(); ++i) {
            ByteBuffer b;
            lan::writePlayerState(b, lan::kPlayerState, 100 + 300 * double(i) + n % 200, 368, "sPlayerRun_Rask", 2, 1,
                                  1);
            peers[i]->send({b.data(), b.data() + b.size()});
        }
        const auto t0 = Clock::now();
        world.step();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        for (auto& p : peers) {
            p->pump(0);
            for (const auto& m : p->inbox) fromHost += m.size() + 2;
            p->inbox.clear();
        }
        return us;
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_LanGameHostFrame(benchmark::State& state) {
    GameBench b(kBenchGames[state.range(0)]);
    std::vector<double> us;
    uint64_t fromHost = 0;
    int n = 0;
    for (auto _ : state) us.push_back(b.frame(n++, fromHost));
    state.counters["median_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["worst_us"] = percentile(us, 1);
    state.counters["from_host_Bps_per_joiner"] = double(fromHost) / kPeers / (n / kRoomFps);
    state.counters["still_in_game"] = b.world->room().name == lan::gameRoom(kBenchGames[state.range(0)]) ? 1 : 0;
}
BENCHMARK(BM_LanGameHostFrame)->DenseRange(0, 2)->ArgNames({"game"})->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_LanBoulderLongRun(benchmark::State& state) {
    for (auto _ : state) {
        GameBench b("TheBoulder");
        std::vector<double> us;
        uint64_t fromHost = 0;
        constexpr int kFrames = 10000, kLast = 1000;
        int outside = 0;
        for (int n = 0; n < kFrames; ++n) {
            const double t = b.frame(n, fromHost);
            if (n >= kFrames - kLast) us.push_back(t);
            if (Boulder* boulder = b.world->first<Boulder>()) {
                const Box& box = boulder->bbox();
                const Room& r = b.world->room();
                if (box.left < 0 || box.top < 0 || box.right > r.width || box.bottom > r.height) ++outside;
            }
        }
        Boulder* boulder = b.world->first<Boulder>();
        state.counters["boulder_there"] = boulder ? 1 : 0;
        state.counters["frames_outside"] = outside;
        state.counters["speed"] = boulder ? boulder->moveSpeed : 0;
        state.counters["median_us"] = percentile(us, 0.5);
        state.counters["p99_us"] = percentile(us, 0.99);
        state.counters["worst_us"] = percentile(us, 1);
    }
}
BENCHMARK(BM_LanBoulderLongRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
