// LAN worlds for tests: a host world in the lobby, test peers speaking the
// wire from 127.0.0.1, and a game room with the four placeholders standing
// on a floor of blocks. Every wait is bounded.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/network.h"
#include "game/base/save_file.h"
#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_services.h"
#include "game/lan/lan_wire.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_peer.h"

namespace bh::lan_test {

inline constexpr int kArenaW = 1280, kArenaH = 720;
inline constexpr double kFloorTop = 608;   // a floor of 32-pixel blocks
inline constexpr double kStandY = 592;     // a player's y standing on it
inline constexpr double kPlaceholderX[5] = {0, 200, 450, 700, 950};

// A game room as the room script makes them: a floor, the four placeholders
// above it, and (unless `welcome` is false) the welcome card.
inline RoomData arena(const std::string& game, bool welcome = true, double placeholderY = kStandY) {
    RoomData r = openRoom(lan::gameRoom(game), kArenaW, kArenaH);
    floorOfBlocks(r, kFloorTop);
    for (int k = 1; k <= 4; ++k) {
        static const char* const kinds[] = {"", "Obj_MultiplayerLAN_Player1_Client", "Obj_MultiplayerLAN_Player2_Client",
                                            "Obj_MultiplayerLAN_Player3_Client", "Obj_MultiplayerLAN_Player4_Client"};
        r.objects.push_back(placed(kinds[k], kPlaceholderX[k], placeholderY));
    }
    if (welcome) r.objects.push_back(placed("Obj_MultiplayerLAN_GameWelcome", kArenaW / 2.0, 300));
    return r;
}

inline std::vector<uint8_t> msg(const ByteBuffer& b) { return {b.data(), b.data() + b.size()}; }

// A world that hosts, with peers that join it.
struct HostWorld {
    TempFolder folder{"brinkhop-lan-players"};
    TestWorld world;
    Obj_Multiplayer_LAN_Server* host = nullptr;
    std::vector<std::unique_ptr<TestPeer>> peers;

    // Every game room an arena (without its welcome card when `welcome` is
    // false, so a test starts the game itself), the scores room and the lobby.
    void make(bool welcome = true, uint64_t seed = 7) {
        world.make(headlessOptions(seed));
        saveFile(*world).setFolder(folder.path());
        for (const char* g : lan::kGameNames) world->addRoom(arena(g, welcome));
        RoomData scores = openRoom(lan::kScoresRoom, kArenaW, kArenaH);
        scores.start = "Room_Multiplayer_LAN_Scores_Start";
        world->addRoom(scores);
        world->addRoom(openRoom(lan::kLobbyRoom, kArenaW, kArenaH));
        lanOptions(*world).portSearchStart = freeLocalPort();
    }

    // The host, made as the screens make it: the set-up data reaches the lobby.
    void makeHost(std::vector<std::string> games = {"Coloryze"}, int rounds = 3) {
        std::string error;
        ASSERT_TRUE(world.enter(openRoom(lan::kSetUpRoom, kArenaW, kArenaH), error)) << error;
        auto* setUp = world->create<Obj_Menu_Multiplayer_LAN_DataHandeler>(0, 0);
        setUp->GamesPicked = std::move(games);
        setUp->NumberOfGamesToPlay = rounds;
        world->gotoRoom(lan::kLobbyRoom);
        world.step(2);
        host = world->first<Obj_Multiplayer_LAN_Server>();
        ASSERT_NE(host, nullptr);
    }

    // Steps the host a frame at a time, letting every peer read, until `done`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world.step();
            for (auto& p : peers) p->pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            world.step();
            for (auto& p : peers) p->pump(0);
        }
    }

    // A peer connected and numbered.
    TestPeer& join() {
        peers.push_back(std::make_unique<TestPeer>());
        TestPeer& p = *peers.back();
        EXPECT_TRUE(p.connect(host->port));
        stepUntil([&] { return !p.withId(lan::kPlayerNumber).empty() || p.closedByOtherEnd(); });
        return p;
    }
    void leave(TestPeer& p) {
        const size_t before = host->SocketList.size();
        p.close();
        stepUntil([&] { return host->SocketList.size() < before; });
    }
};

}  // namespace bh::lan_test
