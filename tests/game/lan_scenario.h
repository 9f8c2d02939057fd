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
#include "game/lan/Obj_Multiplayer_LAN_Client.h"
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

// The lobby as the room script makes it: its creation code and the four
// markers the players stand on.
inline RoomData lobbyRoom() {
    RoomData r = openRoom(lan::kLobbyRoom, kArenaW, kArenaH);
    r.start = "Room_Multiplayer_LAN_Lobby_Start";
    for (int k = 1; k <= 4; ++k)
        r.objects.push_back(placed(("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow" + std::to_string(k)).c_str(),
                                   200 + (k - 1) * 250, 590));
    return r;
}

// The rooms of a series: every game room an arena (without its welcome card
// when `welcome` is false, so a test starts the game itself), the scores
// room and the lobby.
inline void addSeriesRooms(Game& g, bool welcome) {
    for (const char* name : lan::kGameNames) g.addRoom(arena(name, welcome));
    RoomData scores = openRoom(lan::kScoresRoom, kArenaW, kArenaH);
    scores.start = "Room_Multiplayer_LAN_Scores_Start";
    g.addRoom(scores);
    g.addRoom(lobbyRoom());
}

// Whether the last frame drew `text`.
inline bool drew(Game& g, const std::string& text) {
    for (const DrawnText& t : g.draw().drawnTexts())
        if (t.text == text) return true;
    return false;
}

// A world that hosts, with peers that join it.
struct HostWorld {
    TempFolder folder{"brinkhop-lan-players"};
    TestWorld world;
    Obj_Multiplayer_LAN_Server* host = nullptr;
    std::vector<std::unique_ptr<TestPeer>> peers;

    void make(bool welcome = true, uint64_t seed = 7) {
        world.make(headlessOptions(seed));
        saveFile(*world).setFolder(folder.path());
        addSeriesRooms(*world, welcome);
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

// A world that joins: its lobby makes the joiner, which answers the prompts
// with `address` and `port`.
struct JoinerWorld {
    TempFolder folder{"brinkhop-lan-joiner"};
    TestWorld world;
    Obj_Multiplayer_LAN_Client* joiner = nullptr;
    std::ostringstream trace;

    void make(const std::string& address, const std::string& port, bool welcome = true, uint64_t seed = 11,
              int picked = 0) {
        world.make(headlessOptions(seed));
        saveFile(*world).setFolder(folder.path());
        {
            SaveAccess save(*world);
            save.write("Characters", "Picked", picked);
        }
        addSeriesRooms(*world, welcome);
        world->setTrace({&trace, {"Obj_Multiplayer_LAN_Client"}, true});  // keeps the drawn texts
        world.system.answers = {address, port};
        std::string error;
        ASSERT_TRUE(world.enter(lan::kLobbyRoom, error)) << error;
        joiner = world->first<Obj_Multiplayer_LAN_Client>();
    }
    bool ended() const { return !world->running(); }
};

// A host and joiners, each its own world, stepped in turn over 127.0.0.1.
struct Series {
    HostWorld host;
    std::vector<std::unique_ptr<JoinerWorld>> joiners;

    void makeHost(bool welcome = true, std::vector<std::string> games = {"Coloryze"}, int rounds = 3) {
        host.make(welcome);
        host.makeHost(std::move(games), rounds);
    }
    // A joiner with the picked character `picked`, stepped until numbered.
    JoinerWorld& join(int picked = 0, bool welcome = true) {
        joiners.push_back(std::make_unique<JoinerWorld>());
        JoinerWorld& j = *joiners.back();
        j.make("127.0.0.1", std::to_string(host.host->port), welcome, 11 + joiners.size(), picked);
        stepUntil([&] { return j.ended() || (j.joiner && j.joiner->joined()); });
        return j;
    }
    void stepOnce() {
        if (host.world->running()) host.world.step();
        for (auto& j : joiners)
            if (j->world->running()) j->world.step();
        for (auto& p : host.peers) p->pump(0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            stepOnce();
        }
        return done();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) stepOnce();
    }
    // Every machine in the room `room`.
    bool allIn(const std::string& room) {
        if (host.world->room().name != room) return false;
        for (auto& j : joiners)
            if (j->world->room().name != room) return false;
        return true;
    }
};

}  // namespace bh::lan_test
