// The screens into a LAN series, in the game's own rooms: the multiplayer
// screen, hosting or joining, the games set-up, the lobby with a test peer,
// the start button and the welcome card of a game room.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"
#include "game/lan/Obj_MultiplayerLAN_GameWelcome.h"
#include "game/lan/Obj_MultiplayerLAN_Player1_Server.h"
#include "game/lan/Obj_MultiplayerLAN_Player2_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_services.h"
#include "game/lan/lan_wire.h"
#include "game/ui/menu_navigation.h"
#include "menu_scenario.h"
#include "tests/support/test_peer.h"

namespace bh {
namespace {

using Host = Obj_Multiplayer_LAN_Server;
using SetUpData = Obj_Menu_Multiplayer_LAN_DataHandeler;

class LanScreens : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        lanOptions(*game).portSearchStart = freeLocalPort();
    }
    SetUpData* setUp() { return game->first<SetUpData>(); }
    Host* host() { return game->first<Host>(); }
    int frameOf(const char* kind) {
        Entity* e = only(kind);
        return e ? (int)e->frame : -1;
    }
    void toHostSetUp() {
        open(lan::kUserTypeRoom);
        clickOn("Obj_Menu_Multiplayer_LAN_UserType_Server");
        step();
        ASSERT_EQ(game->room().name, lan::kSetUpRoom);
    }
    void tick(const std::string& gameName) {
        clickOn(("Obj_Menu_Multiplayer_LAN_GameSelect_" + gameName).c_str());
    }
    // Steps until `done`, letting `peer` read; bounded.
    bool stepUntil(const std::function<bool()>& done, TestPeer* peer = nullptr, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            step();
            if (peer) peer->pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
};

TEST_F(LanScreens, FromTheMainMenuToTheGamesSetUp) {
    open("Room_Menu");
    clickOn("Obj_Multiplayer_Button");
    step();
    ASSERT_EQ(game->room().name, "Room_Multiplayer");
    clickOn("Obj_Menu_Multiplayer_LAN");
    step();
    ASSERT_EQ(game->room().name, lan::kUserTypeRoom);
    EXPECT_FALSE(game->soundPlaying("BGM_Menu")) << "the host-or-join screen is quiet";
    clickOn("Obj_Menu_Multiplayer_LAN_UserType_Server");
    step();
    EXPECT_EQ(game->room().name, lan::kSetUpRoom);
    ASSERT_NE(setUp(), nullptr);
    EXPECT_TRUE(setUp()->GamesPicked.empty());
    EXPECT_EQ(setUp()->NumberOfGamesToPlay, 3);
}

TEST_F(LanScreens, JoiningLeadsToTheLobbyWhichAsksForTheHostAtOnce) {
    const int nobody = freeLocalPort();
    system.answers = {"127.0.0.1", std::to_string(nobody)};
    open(lan::kUserTypeRoom);
    clickOn("Obj_Menu_Multiplayer_LAN_UserType_Client");
    step();
    EXPECT_EQ(game->room().name, lan::kLobbyRoom);
    auto* joiner = game->first<Obj_Multiplayer_LAN_Client>();
    ASSERT_NE(joiner, nullptr) << "no set-up: this machine joins";
    EXPECT_FALSE(game->exists(kindOf<Host>()));
    EXPECT_EQ(joiner->IPAdress, "127.0.0.1");
    EXPECT_EQ(joiner->Port, std::to_string(nobody));
    EXPECT_TRUE(system.answers.empty()) << "both prompts asked";
    // Nothing listens there: the connect fails with its message.
    stepUntil([&] { return !game->running(); });
    EXPECT_EQ(system.messages, std::vector<std::string>{Obj_Multiplayer_LAN_Client::kConnectFailed});
}

TEST_F(LanScreens, TickingTogglesGamesInTickOrderAndTheDoneButtonFollows) {
    toHostSetUp();
    EXPECT_FALSE(game->exists(kindNamed("Obj_Menu_Multiplayer_LAN_Done")));
    tick("TheBoulder");
    tick("Coloryze");
    EXPECT_EQ(setUp()->GamesPicked, (std::vector<std::string>{"TheBoulder", "Coloryze"}));
    EXPECT_EQ(frameOf("Obj_Menu_Multiplayer_LAN_GameSelect_TheBoulder"), 1);
    EXPECT_EQ(frameOf("Obj_Menu_Multiplayer_LAN_GameSelect_ShyFloor"), 0);
    Entity* done = only("Obj_Menu_Multiplayer_LAN_Done");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->x, 1100);
    EXPECT_EQ(done->y, 672);
    tick("TheBoulder");
    tick("Coloryze");
    step();
    EXPECT_TRUE(setUp()->GamesPicked.empty());
    EXPECT_EQ(frameOf("Obj_Menu_Multiplayer_LAN_GameSelect_Coloryze"), 0);
    EXPECT_FALSE(game->exists(kindNamed("Obj_Menu_Multiplayer_LAN_Done"))) << "no series without a game";
}

TEST_F(LanScreens, RoundsStayBetweenOneAndTwoHundredFiftyFive) {
    toHostSetUp();
    clickOn("Obj_Menu_Multiplayer_LAN_ChangeRoundsDown");
    clickOn("Obj_Menu_Multiplayer_LAN_ChangeRoundsDown");
    clickOn("Obj_Menu_Multiplayer_LAN_ChangeRoundsDown");
    EXPECT_EQ(setUp()->NumberOfGamesToPlay, 1);
    setUp()->NumberOfGamesToPlay = 254;
    clickOn("Obj_Menu_Multiplayer_LAN_ChangeRoundsUp");
    clickOn("Obj_Menu_Multiplayer_LAN_ChangeRoundsUp");
    EXPECT_EQ(setUp()->NumberOfGamesToPlay, 255);
}

TEST_F(LanScreens, BackFromTheSetUpLeavesNothingBehind) {
    toHostSetUp();
    tick("GemFinders");
    clickOn("Obj_BackGeneral");
    step();
    EXPECT_EQ(game->room().name, lan::kUserTypeRoom);
    EXPECT_EQ(setUp(), nullptr);
    clickOn("Obj_Menu_Multiplayer_LAN_UserType_Server");
    step();
    ASSERT_NE(setUp(), nullptr);
    EXPECT_TRUE(setUp()->GamesPicked.empty()) << "hosting again starts afresh";
}

TEST_F(LanScreens, TheLobbyMakesTheHostAndStartsTheFirstGameDrawn) {
    toHostSetUp();
    tick("Coloryze");
    tick("ShyFloor");
    tick("BlockCrush");
    clickOn("Obj_Menu_Multiplayer_LAN_ChangeRoundsUp");
    clickOn("Obj_Menu_Multiplayer_LAN_Done");
    step(2);
    ASSERT_EQ(game->room().name, lan::kLobbyRoom);
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(setUp(), nullptr) << "the host took the set-up over";
    EXPECT_EQ(host()->NumberOfGamesToPlay, 4);
    EXPECT_EQ(host()->GameList.size(), 3u);
    EXPECT_FALSE(game->exists(kindNamed("Obj_Multiplayer_LAN_Start")));
    TestPeer peer;
    ASSERT_TRUE(peer.connect(host()->port));
    ASSERT_TRUE(stepUntil([&] { return game->exists(kindNamed("Obj_Multiplayer_LAN_Start")); }, &peer));
    Entity* start = only("Obj_Multiplayer_LAN_Start");
    EXPECT_EQ(start->x, 1140);
    EXPECT_EQ(start->y, 640);
    const std::string first = host()->GameList.front();
    clickOn("Obj_Multiplayer_LAN_Start");
    step();
    EXPECT_EQ(game->room().name, lan::gameRoom(first)) << "the first entry, taken before the new shuffle";
    ASSERT_TRUE(stepUntil(
        [&] {
            const auto rooms = peer.withId(lan::kRoomChange);
            return !rooms.empty();
        },
        &peer));
    const auto change = peer.withId(lan::kRoomChange)[0];
    EXPECT_EQ(std::string(change.begin() + 1, change.end() - 1), lan::gameRoom(first));
}

TEST_F(LanScreens, TheWelcomeCardFillsTheSurvivorsAndStartsTheCountdown) {
    toHostSetUp();
    tick("RocketRain");
    step();  // the Done button comes at the next frame
    clickOn("Obj_Menu_Multiplayer_LAN_Done");
    step(2);
    ASSERT_NE(host(), nullptr);
    TestPeer peer;
    ASSERT_TRUE(peer.connect(host()->port));
    ASSERT_TRUE(stepUntil([&] { return host()->PlayersInGame == 2; }, &peer));
    host()->startGame("RocketRain");
    step();
    ASSERT_EQ(game->room().name, "Room_Multiplayer_LAN_Game_RocketRain");
    ASSERT_TRUE(game->exists(kindOf<Obj_MultiplayerLAN_GameWelcome>()));
    // The room's placeholders: the host's own character and the joiner's puppet.
    ASSERT_TRUE(game->exists(kindNamed("Obj_MultiplayerLAN_Player1_Server")));
    ASSERT_TRUE(game->exists(kindOf<Obj_MultiplayerLAN_Player2_Client>()));
    int frames = 1;
    while (!game->first<Obj_MultiplayerLAN_GameWelcome>()->Fade && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(host()->PlayersLeft, (std::vector<std::string>{"Player1", "Player2"}));
    while (game->exists(kindOf<Obj_MultiplayerLAN_GameWelcome>()) && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 85, 2);
    EXPECT_GT(host()->timer(Host::kStartTimer), 95);
    while (!host()->GameStart && frames < 400) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 185, 3);
    // The joiner dies: the host is the last one standing.
    peer.send(bytes({lan::kDeathReport}));
    ASSERT_TRUE(stepUntil([&] { return game->room().name == lan::kScoresRoom; }, &peer));
    EXPECT_EQ(host()->points[1], 1);
}

}  // namespace
}  // namespace bh
