// The LAN host's cost and traffic over 127.0.0.1, with test peers in the
// same process (the host world is stepped between their sends and reads).
//
//   BM_LanHostFrame/0/game    the host in a game room without any joiner
//   BM_LanHostFrame/3/game    the same with three peers, each sending its
//                             PlayerState every frame and reading what the
//                             host relays: the host's frame median and p99
//                             (µs) side by side with /0, bytes a second per
//                             joiner each way, messages a second
//   BM_LanHostFrame/3/lobby   the same in the lobby (the roster every frame)
//   BM_LanRelayLatency        from a peer's PlayerState send to the RelayState
//                             reaching another peer, the host stepping as
//                             fast as it can (median and p99, ms)
//   BM_LanStalledPeer         3,600 frames (60 s of play) with one peer that
//                             never reads: the host's queued bytes for it at
//                             most, whether it was dropped, and the growth of
//                             the process's resident memory (KiB)
//   BM_LanFourPlayers         a host and three joiners, each a world of its
//                             own, in the game's Coloryze room once the game
//                             runs, stepped in turn: the host's and a
//                             joiner's frame (its own character and three
//                             puppets; median, p99 and worst, µs), and the
//                             bytes a second each way per joiner
//   BM_LanJoinerToJoiner      from a joiner's move to the same move on
//                             another joiner's puppet of it: frames (every
//                             machine steps once a frame) and ms
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/network.h"
#include "game/base/save_file.h"
#include "game/lan/Obj_MultiplayerLAN_Player2_Server.h"
#include "game/lan/Obj_Multiplayer_LAN_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_players.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_services.h"
#include "game/lan/lan_wire.h"
#include "game/shell/setup.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_peer.h"
#include "tests/support/game_world.h"
#include "tests/support/test_world.h"

namespace bh {
namespace {

using Clock = std::chrono::steady_clock;
using Host = Obj_Multiplayer_LAN_Server;

struct LanBench {
    TempFolder folder{"brinkhop-lan-bench"};
    TestWorld world;
    Host* host = nullptr;
    std::vector<std::unique_ptr<TestPeer>> peers;

    LanBench() {
        world.make(headlessOptions(5));
        configureWorld(*world);
        saveFile(*world).setFolder(folder.path());
        lanOptions(*world).portSearchStart = freeLocalPort();
        world->addRoom(openRoom(lan::kLobbyRoom, 1280, 720));
        world->addRoom(openRoom(lan::gameRoom("Coloryze"), 1280, 720));
        std::string error;
        world.enter(lan::kLobbyRoom, error);
        host = world->create<Host>(0, 0);
        host->GameList = {"Coloryze"};
        world.step();
    }
    void join(int n) {
        for (int i = 0; i < n; ++i) {
            peers.push_back(std::make_unique<TestPeer>());
            peers.back()->connect(host->port);
        }
        for (int f = 0; f < 200 && host->SocketList.size() < size_t(n); ++f) {
            world.step();
            for (auto& p : peers) p->pump(1);
        }
    }
    void toGame() {
        host->startGame("Coloryze");
        world.step();
    }
};

std::vector<uint8_t> stateMessage(int x) {
    ByteBuffer b;
    lan::writePlayerState(b, lan::kPlayerState, x, 300, "sPlayerRun_Rask", 2, 1, 1);
    return {b.data(), b.data() + b.size()};
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_LanHostFrame(benchmark::State& state) {
    const int joiners = int(state.range(0));
    const bool inGame = state.range(1) == 1;
    LanBench b;
    b.join(joiners);
    if (inGame) b.toGame();
    std::vector<double> frameUs;
    uint64_t toHost = 0, fromHost = 0;
    const uint64_t sent0 = Network::of(*b.world).totals().messagesSent;
    const uint64_t got0 = Network::of(*b.world).totals().messagesReceived;
    long long frames = 0;
    size_t inboxBytes0 = 0;
    for (auto _ : state) {
        for (auto& p : b.peers) {
            const auto m = stateMessage(int(frames % 1000));
            p->send(m);
            toHost += m.size() + 2;
        }
        const auto t0 = Clock::now();
        b.world.step();
        frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        for (auto& p : b.peers) {
            p->pump(0);
            for (const auto& m : p->inbox) fromHost += m.size() + 2;
            p->inbox.clear();
        }
        ++frames;
    }
    (void)inboxBytes0;
    const double seconds = double(frames) / 60;  // of play at the room's speed
    state.counters["median_us"] = percentile(frameUs, 0.5);
    state.counters["p99_us"] = percentile(frameUs, 0.99);
    if (joiners > 0) {
        state.counters["to_host_Bps_per_joiner"] = double(toHost) / joiners / seconds;
        state.counters["from_host_Bps_per_joiner"] = double(fromHost) / joiners / seconds;
    }
    const NetTotals& t = Network::of(*b.world).totals();
    state.counters["host_msgs_per_s"] = double((t.messagesSent - sent0) + (t.messagesReceived - got0)) / seconds;
}
BENCHMARK(BM_LanHostFrame)
    ->ArgsProduct({{0, 3}, {1}})
    ->Args({3, 0})
    ->ArgNames({"joiners", "game"})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_LanRelayLatency(benchmark::State& state) {
    LanBench b;
    b.join(2);
    b.toGame();
    std::vector<double> ms;
    int x = 0;
    for (auto _ : state) {
        x = (x + 1) % 30000;
        const auto t0 = Clock::now();
        b.peers[0]->send(stateMessage(x));
        bool seen = false;
        for (int tries = 0; tries < 2000 && !seen; ++tries) {
            b.world.step();
            b.peers[1]->pump(0);
            for (const auto& m : b.peers[1]->inbox)
                if (m.size() > 3 && m[0] == lan::relayStateId(2) && (m[1] | m[2] << 8) == x) seen = true;
            b.peers[1]->inbox.clear();
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_LanRelayLatency)->Iterations(500)->Unit(benchmark::kMillisecond);

long residentKiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_LanStalledPeer(benchmark::State& state) {
    for (auto _ : state) {
        LanBench b;
        b.join(2);
        b.toGame();
        TestPeer& stalled = *b.peers[1];  // sends its state, never reads again
        const SocketId s = b.host->slot(3).socket;
        const long rss0 = residentKiB();
        size_t mostQueued = 0;
        for (int f = 0; f < 3600; ++f) {
            b.peers[0]->send(stateMessage(f % 1000));
            if (b.host->slot(3).socket == s) stalled.send(stateMessage(f % 1000));
            b.world.step();
            b.peers[0]->pump(0);
            b.peers[0]->inbox.clear();
            mostQueued = std::max(mostQueued, Network::of(*b.world).queuedBytes(s));
        }
        state.counters["most_queued_bytes"] = double(mostQueued);
        state.counters["stalled_dropped"] = b.host->slot(3).socket != s ? 1 : 0;
        state.counters["rss_growth_KiB"] = double(residentKiB() - rss0);
    }
}
BENCHMARK(BM_LanStalledPeer)->Iterations(1)->Unit(benchmark::kMillisecond);

// One machine of a series: its world in the game's own LAN rooms.
struct Machine {
    TempFolder folder{"brinkhop-lan-bench-machine"};
    TestWorld world;
    explicit Machine(uint64_t seed) {
        world.make(headlessOptions(seed));
        configureWorld(*world);
        saveFile(*world).setFolder(folder.path());
        RoomData lobby = openRoom(lan::kLobbyRoom, 1280, 720);
        lobby.start = "Room_Multiplayer_LAN_Lobby_Start";
        world->addRoom(lobby);
        RoomData arena;
        std::string error;
        if (loadGameRoom(lan::gameRoom("Coloryze"), arena, error)) world->addRoom(arena);
        RoomData scores = openRoom(lan::kScoresRoom, 1280, 720);
        scores.start = "Room_Multiplayer_LAN_Scores_Start";
        world->addRoom(scores);
    }
};

// A host and three joiners in one game, the countdown done.
struct FourPlayers {
    Machine hostMachine{21};
    std::vector<std::unique_ptr<Machine>> joiners;
    Host* host = nullptr;

    void stepAll() {
        hostMachine.world.step();
        for (auto& j : joiners) j->world.step();
    }
    bool ready() {
        if (!host->GameStart) return false;
        for (auto& j : joiners) {
            auto* c = j->world->first<Obj_Multiplayer_LAN_Client>();
            if (!c || !c->GameStart) return false;
        }
        return true;
    }
    FourPlayers() {
        lanOptions(*hostMachine.world).portSearchStart = freeLocalPort();
        // The host entity first: a lobby entered without one makes a joiner.
        std::string error;
        hostMachine.world.enter(openRoom("Room_BenchStart", 1280, 720), error);
        host = hostMachine.world->create<Host>(0, 0);
        host->GameList = {"Coloryze"};
        hostMachine.world->gotoRoom(lan::kLobbyRoom);
        hostMachine.world.step();
        for (int i = 0; i < 3; ++i) {
            joiners.push_back(std::make_unique<Machine>(31 + i));
            Machine& j = *joiners.back();
            j.world.system.answers = {"127.0.0.1", std::to_string(host->port)};
            j.world.enter(lan::kLobbyRoom, error);
            for (int f = 0; f < 400 && !j.world->first<Obj_Multiplayer_LAN_Client>()->joined(); ++f) stepAll();
        }
        for (int f = 0; f < 5; ++f) stepAll();  // every roster names all four
        host->startGame("Coloryze");
        for (int f = 0; f < 600 && !ready(); ++f) stepAll();
    }
};

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void BM_LanFourPlayers(benchmark::State& state) {
    FourPlayers s;
    std::vector<double> hostUs, joinerUs;
    Network& j2 = Network::of(*s.joiners[0]->world);
    const NetTotals before = j2.totals();
    long long frames = 0;
    for (auto _ : state) {
        // Player 2 runs back and forth, so states change every frame.
        Input& in = s.joiners[0]->world->input;
        if (frames % 120 == 0) in.simulatePress(key::D), in.simulateRelease(key::A);
        if (frames % 120 == 60) in.simulatePress(key::A), in.simulateRelease(key::D);
        auto t0 = Clock::now();
        s.hostMachine.world.step();
        hostUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        for (size_t i = 0; i < s.joiners.size(); ++i) {
            t0 = Clock::now();
            s.joiners[i]->world.step();
            if (i == 0) joinerUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        ++frames;
    }
    const double seconds = double(frames) / 60;
    state.counters["ready"] = s.ready() ? 1 : 0;
    state.counters["host_median_us"] = percentile(hostUs, 0.5);
    state.counters["host_p99_us"] = percentile(hostUs, 0.99);
    state.counters["host_worst_us"] = worst(hostUs);
    state.counters["joiner_median_us"] = percentile(joinerUs, 0.5);
    state.counters["joiner_p99_us"] = percentile(joinerUs, 0.99);
    state.counters["joiner_worst_us"] = worst(joinerUs);
    state.counters["joiner_to_host_Bps"] = double(j2.totals().bytesSent - before.bytesSent) / seconds;
    state.counters["host_to_joiner_Bps"] = double(j2.totals().bytesReceived - before.bytesReceived) / seconds;
}
BENCHMARK(BM_LanFourPlayers)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_LanJoinerToJoiner(benchmark::State& state) {
    FourPlayers s;
    Game& mover = *s.joiners[0]->world;
    Game& watcher = *s.joiners[1]->world;
    std::vector<double> frames, ms;
    int step = 0;
    for (auto _ : state) {
        auto* me = mover.first<Obj_MultiplayerLAN_Player2_Server>();
        if (!me) break;
        // A move to a place of its own: 100 to 1100 along the floor.
        const int target = 100 + (step++ * 37) % 1000;
        me->x = target;
        const auto t0 = Clock::now();
        int n = 0;
        for (; n < 100; ++n) {
            s.stepAll();
            Entity* puppet = watcher.first(lan::puppetKindOf(2));
            if (puppet && std::abs(puppet->x - target) < 6) break;
        }
        frames.push_back(n + 1);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["median_frames"] = percentile(frames, 0.5);
    state.counters["p99_frames"] = percentile(frames, 0.99);
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_LanJoinerToJoiner)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
