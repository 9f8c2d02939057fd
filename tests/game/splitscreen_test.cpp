// The split-screen set-up, the split-screen player, its deaths and
// comebacks, the divided views and the match's rounds.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "game/core/Obj_PlayerDie.h"
#include "game/splitscreen/Obj_DividedScreen_Comeback.h"
#include "game/splitscreen/Obj_DividedScreen_Flag.h"
#include "game/splitscreen/Obj_DividedScreen_Goal.h"
#include "game/splitscreen/Obj_DividedScreen_Race.h"
#include "game/splitscreen/Obj_IdleCharactersShow.h"
#include "game/splitscreen/Obj_Mulltiplayer_DividedScreen_SetUp.h"
#include "game/splitscreen/oPlayer_Multiplayer.h"
#include "menu_scenario.h"

namespace bh {

namespace {

// Presses and releases on the keyboard and the pads, one frame each.
struct Taps {
    Game& g;
    std::function<void(int)> step;
    void key(int k) {
        g.input.keyDown(k);
        step(1);
        g.input.keyUp(k);
        step(1);
    }
    void pad(int p, PadButton b) {
        g.input.padButton(p, b, true);
        step(1);
        g.input.padButton(p, b, false);
        step(1);
    }
};

}  // namespace

// ---------------------------------------------------------------- the set-up

class SetupTest : public MenuTest {
protected:
    void openSetup(const char* modeButton) {
        open("Room_Multiplayer_DividedScreen_Setup");
        for (int p = 0; p < 4; ++p) game->input.padConnected(p, true);
        if (modeButton) clickOn(modeButton);
        step(2);
    }
    Taps taps() {
        return Taps{*game, [this](int n) { step(n); }};
    }
    Obj_Mulltiplayer_DividedScreen_SetUp* setup() {
        return game->first<Obj_Mulltiplayer_DividedScreen_SetUp>();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int n = 1; n <= 4; ++n) out.push_back(characterChoice(*game, n));
        return out;
    }
    std::vector<std::string> previews() {
        std::vector<std::string> out;
        for (auto* p : game->all<Obj_IdleCharactersShow>()) out.push_back(p->Idle);
        return out;
    }
};

TEST_F(SetupTest, EnteringClearsTheChoicesAndEitherModeButtonRemovesBoth) {
    makeGame();
    Globals& g = globals(*game);
    g.Controls = "AllGamepads";
    g.CharacterP2 = "Rask";
    g.ControlsP2 = "GamePad0";
    open("Room_Multiplayer_DividedScreen_Setup");
    EXPECT_EQ(g.Controls, "");
    EXPECT_EQ(g.CharacterP2, "");
    EXPECT_EQ(g.ControlsP2, "");
    EXPECT_EQ(game->count(kindNamed("Obj_Multiplayer_DividedScreen_OneKeyboard")), 1);
    EXPECT_EQ(game->count(kindNamed("Obj_IdleCharactersShow")), 0);
    clickOn("Obj_Multiplayer_DividedScreen_AllGamePads");
    step(2);
    EXPECT_EQ(g.Controls, "AllGamepads");
    EXPECT_EQ(game->count(kindNamed("Obj_Multiplayer_DividedScreen_OneKeyboard")), 0);
    EXPECT_EQ(game->count(kindNamed("Obj_Multiplayer_DividedScreen_AllGamePads")), 0);
    ASSERT_EQ(game->count(kindNamed("Obj_IdleCharactersShow")), 4);
    std::vector<double> xs;
    for (auto* p : game->all<Obj_IdleCharactersShow>()) {
        xs.push_back(p->x);
        EXPECT_EQ(p->y, 320);
    }
    EXPECT_EQ(xs, (std::vector<double>{190, 480, 770, 1060}));
}

// One action of a set-up case.
struct SetupStep {
    bool keyboard;
    int code;  // a key, or a pad number
    PadButton button = PadButton::A;
};
SetupStep keyStep(int k) { return {true, k}; }
SetupStep padStep(int pad, PadButton b) { return {false, pad, b}; }

struct SetupCase {
    const char* name;
    const char* mode;
    std::vector<SetupStep> steps;
    std::vector<std::string> characters;  // CharacterP1..P4 afterwards
    std::vector<std::string> controls;    // ControlsP1..P4 afterwards
};

class SetupCaseTest : public SetupTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupCaseTest, JoinsAndStepsThroughTheCharacters) {
    const SetupCase& c = GetParam();
    openSetup(c.mode);
    Taps t = taps();
    for (const SetupStep& s : c.steps) {
        if (s.keyboard) t.key(s.code);
        else t.pad(s.code, s.button);
    }
    EXPECT_EQ(names(), c.characters);
    std::vector<std::string> controls;
    for (int n = 1; n <= 4; ++n) controls.push_back(controlsChoice(*game, n));
    EXPECT_EQ(controls, c.controls);
    if (c.mode) {
        EXPECT_EQ(previews(), c.characters) << "each preview shows its player's character";
    } else {
        EXPECT_TRUE(previews().empty());
    }
}

const PadButton A = PadButton::A, Left = PadButton::DpLeft, Right = PadButton::DpRight;

INSTANTIATE_TEST_SUITE_P(Setup, SetupCaseTest,
                         ::testing::Values(SetupCase{"SpaceJoinsPlayerOne",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {keyStep(key::Space)},
                                                     {"Tobo", "", "", ""},
                                                     {"Keyboard", "", "", ""}},
                                           SetupCase{"FourForwardStepsComeBackToTobo",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {keyStep(key::Space), keyStep(key::A), keyStep(key::A),
                                                      keyStep(key::A), keyStep(key::A)},
                                                     {"Tobo", "", "", ""},
                                                     {"Keyboard", "", "", ""}},
                                           SetupCase{"TwoForwardStepsGiveFerrow",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {keyStep(key::Space), keyStep(key::A), keyStep(key::A)},
                                                     {"Ferrow", "", "", ""},
                                                     {"Keyboard", "", "", ""}},
                                           SetupCase{"BackFromToboWrapsToGlimp",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {keyStep(key::Space), keyStep(key::D)},
                                                     {"Glimp", "", "", ""},
                                                     {"Keyboard", "", "", ""}},
                                           SetupCase{"KeysBeforeJoiningDoNothing",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {keyStep(key::A), keyStep(key::D), padStep(1, Left)},
                                                     {"", "", "", ""},
                                                     {"", "", "", ""}},
                                           SetupCase{"PadOneIsPlayerThreeOnly",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {padStep(0, A), padStep(1, A), padStep(1, Left)},
                                                     {"", "Tobo", "Rask", ""},
                                                     {"", "GamePad0", "GamePad1", ""}},
                                           SetupCase{"PadRightStepsBack",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {padStep(2, A), padStep(2, Right)},
                                                     {"", "", "", "Glimp"},
                                                     {"", "", "", "GamePad2"}},
                                           SetupCase{"PadThreeIsNobodyWithOneKeyboard",
                                                     "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                                     {padStep(3, A)},
                                                     {"", "", "", ""},
                                                     {"", "", "", ""}},
                                           SetupCase{"AllPadsPadNIsPlayerNPlusOne",
                                                     "Obj_Multiplayer_DividedScreen_AllGamePads",
                                                     {padStep(0, A), padStep(3, A), padStep(3, Left)},
                                                     {"Tobo", "", "", "Rask"},
                                                     {"GamePad0", "", "", "GamePad3"}},
                                           SetupCase{"AllPadsTheKeyboardJoinsNobody",
                                                     "Obj_Multiplayer_DividedScreen_AllGamePads",
                                                     {keyStep(key::Space)},
                                                     {"", "", "", ""},
                                                     {"", "", "", ""}},
                                           SetupCase{
                                               "ReadyLocksTheChoice",
                                               "Obj_Multiplayer_DividedScreen_OneKeyboard",
                                               {keyStep(key::Space), keyStep(key::Space), keyStep(key::A)},
                                               {"Tobo", "", "", ""},
                                               {"Keyboard", "", "", ""}},
                                           SetupCase{"NoModeNoJoining",
                                                     nullptr,
                                                     {keyStep(key::Space), padStep(0, A)},
                                                     {"", "", "", ""},
                                                     {"", "", "", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, PromptsFollowEachPlayersState) {
    openSetup("Obj_Multiplayer_DividedScreen_OneKeyboard");
    Taps t = taps();
    auto* s = setup();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->promptFor(1), "PRESS SPACE IN#KEYBOARD TO JOIN");
    EXPECT_EQ(s->promptFor(2), "PRESS A IN GAMEPAD TO JOIN");
    t.key(key::Space);
    t.pad(0, A);
    EXPECT_EQ(s->promptFor(1), "USE A OR D TO#CHANGE CHARACTER#PRESS SPACE WHEN DONE");
    EXPECT_EQ(s->promptFor(2), "USE D-PAD TO CHANGE#CHARACTER PRESS A#WHEN DONE");
    EXPECT_EQ(s->promptFor(3), "PRESS A IN GAMEPAD TO JOIN");
    t.key(key::Space);
    EXPECT_EQ(s->promptFor(1), "READY!#WAITING FOR#THE OTHERS");
    // Drawn black and centred under each slot.
    step();
    int prompts = 0;
    for (const DrawCommand& c : draw.texts())
        if (c.y == 450) {
            ++prompts;
            EXPECT_EQ(c.halign, HAlign::Center);
            EXPECT_EQ(c.color, (Color{0, 0, 0}));
        }
    EXPECT_EQ(prompts, 4);
}

TEST_F(SetupTest, AllGamepadsDrawsNoPrompts) {
    openSetup("Obj_Multiplayer_DividedScreen_AllGamePads");
    step();
    for (const DrawCommand& c : draw.texts()) EXPECT_NE(c.y, 450) << c.text;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(setup()->promptFor(n), "");
    // A ready player's slot says so above its frame.
    Taps t = taps();
    t.pad(2, A);
    t.pad(2, A);
    std::vector<double> readyAt;
    for (const DrawCommand& c : draw.texts())
        if (c.text == "READY!") readyAt.push_back(c.x);
    EXPECT_EQ(readyAt, (std::vector<double>{770}));
    EXPECT_EQ(draw.drawn(DrawCommand::Kind::Sprite).size() >= 4, true);
}

TEST_F(SetupTest, APadPulledOutLeavesItsPlayerJoined) {
    openSetup("Obj_Multiplayer_DividedScreen_OneKeyboard");
    Taps t = taps();
    t.pad(0, A);
    game->input.padConnected(0, false);
    step(3);
    EXPECT_EQ(characterChoice(*game, 2), "Tobo");
    game->input.padConnected(0, true);
    step();
    t.pad(0, Left);
    EXPECT_EQ(characterChoice(*game, 2), "Rask");
}

TEST_F(SetupTest, TheMatchStartsOnceTwoOrMoreAreAllReady) {
    openSetup("Obj_Multiplayer_DividedScreen_OneKeyboard");
    Taps t = taps();
    t.key(key::Space);
    t.key(key::Space);  // ready, alone: nothing starts
    step(5);
    EXPECT_EQ(game->room().name, "Room_Multiplayer_DividedScreen_Setup");
    t.pad(1, A);  // player 3 joins: not ready yet
    step(5);
    EXPECT_EQ(game->room().name, "Room_Multiplayer_DividedScreen_Setup");
    t.pad(1, Left);
    t.pad(1, A);
    step(2);
    EXPECT_EQ(game->room().name, "Room_Multiplayer_DividedScreen_Race1");
    step(2);
    // Only the joined players play, each as itself.
    auto players = game->all<oPlayer_Multiplayer>();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->PlayerNumb, 1);
    EXPECT_EQ(players[0]->PlayerCharacter, "Tobo");
    EXPECT_EQ(players[0]->PlayerControls, "Keyboard");
    EXPECT_EQ(players[1]->PlayerNumb, 3);
    EXPECT_EQ(players[1]->PlayerCharacter, "Rask");
    EXPECT_EQ(players[1]->PlayerControls, "GamePad1");
    EXPECT_EQ(players[1]->sprite, game->assets.sprite("sPlayerIdle_Rask"));
}

// ---------------------------------------------------------------- the player

constexpr double kFloorTop = 448, kStanding = kFloorTop - 16;

class SplitPlayerTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        room = openRoom("Room_Test_Split", 6000, 480);
        place("oBlock", 0, kFloorTop, 6000, 32);
    }
    oPlayer_Multiplayer* spawn(int n, double x, double y = kStanding) {
        auto* p = game->create<oPlayer_Multiplayer>(x, y);
        p->takeNumber(n);
        return p;
    }
    oPlayer_Multiplayer* playerNumbered(int n) {
        for (auto* p : game->all<oPlayer_Multiplayer>())
            if (p->PlayerNumb == n) return p;
        return nullptr;
    }
};

struct ContactCase {
    const char* kind;
    const char* death;  // the death's kind, "" when it lives
};

class SplitContactTest : public SplitPlayerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SplitContactTest, KillsOrSparesAndComesBackAsItself) {
    const ContactCase& c = GetParam();
    place(c.kind, 300, kStanding - 8);
    enter();
    globals(*game).CharacterP2 = "Ferrow";
    globals(*game).ControlsP2 = "GamePad1";
    spawn(2, 300);
    step(3);
    auto deaths = game->all<Obj_PlayerDie>();
    if (std::string(c.death).empty()) {
        EXPECT_TRUE(deaths.empty());
        EXPECT_EQ(game->count(kindOf<oPlayer_Multiplayer>()), 1);
        return;
    }
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]->Type, c.death);
    EXPECT_EQ(game->count(kindOf<oPlayer_Multiplayer>()), 0);
    step(oPlayer_Multiplayer::kComebackFrames + 1);
    EXPECT_EQ(game->count(kindOf<oPlayer>()), 0) << "never the level player";
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, SplitContactTest,
    ::testing::Values(ContactCase{"Obj_Pinchos", "CrushSound"}, ContactCase{"Obj_Sierra", "CrushSound"},
                      ContactCase{"Obj_Lava", "BurnSound"}, ContactCase{"Obj_LavaUP", "BurnSound"},
                      ContactCase{"Obj_Boss0_Laser", ""}, ContactCase{"Obj_LightLaserSource", ""}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(SplitPlayerTest, ComesBackAtItsOwnFlagWithItsNumberCharacterAndControls) {
    place("Obj_Pinchos", 250, kFloorTop - 32);
    place("Obj_DividedScreen_Flag", 400, kFloorTop - 32);
    place("Obj_Pinchos", 900, kFloorTop - 32);
    enter();
    globals(*game).CharacterP3 = "Glimp";
    globals(*game).ControlsP3 = "GamePad1";
    globals(*game).CharacterP4 = "Rask";
    globals(*game).ControlsP4 = "GamePad2";
    spawn(3, 100);
    spawn(4, 100);
    step(2);
    // Player 3 passes the flag; player 4 stays behind it.
    playerNumbered(3)->x = 500;
    step(2);
    EXPECT_EQ(playerNumbered(3)->CheckX, 416);
    EXPECT_EQ(playerNumbered(4)->CheckX, 100);
    playerNumbered(3)->x = 900;
    playerNumbered(4)->x = 250;
    step(2);
    ASSERT_EQ(game->count(kindOf<oPlayer_Multiplayer>()), 0);
    step(oPlayer_Multiplayer::kComebackFrames - 3);
    EXPECT_EQ(game->count(kindOf<oPlayer_Multiplayer>()), 0) << "not before 35 frames";
    step(3);
    auto* three = playerNumbered(3);
    auto* four = playerNumbered(4);
    ASSERT_TRUE(three && four);
    EXPECT_EQ(three->x, 416);
    EXPECT_EQ(four->x, 100);
    EXPECT_EQ(three->PlayerCharacter, "Glimp");
    EXPECT_EQ(three->PlayerControls, "GamePad1");
    EXPECT_EQ(three->device().pad, 1);
    EXPECT_EQ(three->Deaths, 1);
    EXPECT_EQ(four->PlayerCharacter, "Rask");
    EXPECT_TRUE(three->HasScarf);
    EXPECT_EQ(game->count(kindOf<oPlayer>()), 0);
}

TEST_F(SplitPlayerTest, EachPlayerReadsOnlyItsOwnDevice) {
    enter();
    game->input.padConnected(0, true);
    auto* one = spawn(1, 200);
    auto* two = spawn(2, 800);
    step(2);
    game->input.keyDown(key::D);
    step(20);
    EXPECT_GT(one->x, 230);
    EXPECT_EQ(two->x, 800);
    game->input.keyUp(key::D);
    game->input.padButton(0, PadButton::DpLeft, true);
    const double oneWas = one->x;
    step(20);
    EXPECT_LT(two->x, 770);
    EXPECT_NEAR(one->x, oneWas, 10) << "only braking";
    game->input.padButton(0, PadButton::DpLeft, false);
    game->input.padButton(0, PadButton::A, true);
    step(2);
    EXPECT_LT(two->v, 0) << "pad 0's A jumps player 2";
    EXPECT_EQ(one->v, 0);
}

TEST_F(SplitPlayerTest, FiveSwapsAllSixImagesAndTakesTheScarfOff) {
    enter();
    globals(*game).CharacterP1 = "Rask";
    auto* one = spawn(1, 200);
    auto* two = spawn(2, 600);
    step(2);
    EXPECT_EQ(one->IdleSPR, game->assets.sprite("sPlayerIdle_Rask"));
    EXPECT_TRUE(one->HasScarf);
    EXPECT_EQ(one->ScarfCol, (Color{0, 0, 255}));
    EXPECT_EQ(one->IdleImageSpeed, 0.1);
    game->input.keyDown('5');
    step();
    game->input.keyUp('5');
    step();
    const std::string b = kSetBCharacter;
    EXPECT_TRUE(one->SetB);
    EXPECT_FALSE(one->HasScarf);
    EXPECT_EQ(one->IdleSPR, game->assets.sprite("sPlayerIdle_" + b));
    EXPECT_EQ(one->RunSPR, game->assets.sprite("sPlayerRun_" + b));
    EXPECT_EQ(one->MidJumpSPR, game->assets.sprite("sPlayerJumpM_" + b));
    EXPECT_EQ(one->UpJumpSPR, game->assets.sprite("sPlayerJumpU_" + b));
    EXPECT_EQ(one->DownJumpSPR, game->assets.sprite("sPlayerJumpD_" + b));
    EXPECT_EQ(one->SlideSPR, game->assets.sprite("sPlayerSlide_" + b));
    EXPECT_FALSE(two->SetB) << "the keyboard's 5 is the keyboard player's";
    EXPECT_TRUE(two->HasScarf);
}

TEST_F(SplitPlayerTest, FarEntitiesKeepRunning) {
    place("Obj_Coin", 5800, 300);
    enter();
    spawn(1, 100);
    step(30);
    auto coins = game->all(kindNamed("Obj_Coin"), true);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_FALSE(coins[0]->suspended());
}

TEST_F(SplitPlayerTest, AnUnknownPlayerNumberIsReportedAndReadAsOne) {
    place("oPlayer_Multiplayer", 200, kStanding);
    room.objects.back().settings.push_back({"PlayerNumb", 7});
    DiagCapture diagnostics;
    enter();
    step(2);
    auto players = game->all<oPlayer_Multiplayer>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->PlayerNumb, 1);
    EXPECT_TRUE(diagnostics.saw("PlayerNumb 7"));
    EXPECT_EQ(players[0]->sprite, game->assets.sprite("sPlayerIdle_Tobo")) << "no character chosen: Tobo";
}

// ---------------------------------------------------------------- the race

class RaceTest : public SplitPlayerTest {
protected:
    void openRace(std::vector<std::string> characters) {
        Globals& g = globals(*game);
        for (size_t i = 0; i < characters.size(); ++i) {
            characterChoice(*game, (int)i + 1) = characters[i];
            if (!characters[i].empty())
                controlsChoice(*game, (int)i + 1) = i == 0 ? "Keyboard" : "GamePad" + std::to_string(i - 1);
        }
        g.Controls = "OneKeyboard";
        room.width = 4000;
        room.height = 1400;
        room.objects.clear();
        place("oBlock", 0, 1000, 4000, 32);
        place("Obj_DividedScreen_Start", 200, 1000 - 16);
        place("Obj_DividedScreen_Goal", 1200, 1000 - 48);
        place("Obj_DividedScreen_Race", 0, 0);
        place("Obj_Pinchos", 2000, 1000 - 32);
        enter();
        step(2);
    }
    Obj_DividedScreen_Race* race() { return game->first<Obj_DividedScreen_Race>(); }
    void toRacing() { step(Obj_DividedScreen_Race::kCountdownFrames); }
    void touchGoal(std::vector<int> numbers) {
        for (int n : numbers) playerNumbered(n)->x = 1216;
        step();
    }
};

struct ViewCase {
    std::vector<std::string> characters;
    std::vector<ViewPort> ports;
};

class RaceViewsTest : public RaceTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RaceViewsTest, OneViewPerPlayerFollowingIt) {
    const ViewCase& c = GetParam();
    openRace(c.characters);
    const auto& views = game->room().views;
    ASSERT_EQ(views.size(), c.ports.size());
    std::vector<int> numbers;
    for (size_t i = 0; i < c.characters.size(); ++i)
        if (!c.characters[i].empty()) numbers.push_back((int)i + 1);
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i].portX, c.ports[i].x);
        EXPECT_EQ(views[i].portY, c.ports[i].y);
        EXPECT_EQ(views[i].portW, c.ports[i].w);
        EXPECT_EQ(views[i].portH, c.ports[i].h);
        EXPECT_EQ(views[i].w, c.ports[i].w) << "one room pixel a screen pixel";
        EXPECT_EQ(views[i].followId, playerNumbered(numbers[i])->id);
    }
    // The world is drawn through every view.
    draw.recording = true;
    step();
    std::set<int> drawnThrough;
    for (const DrawCommand& cmd : draw.commands)
        if (cmd.world) drawnThrough.insert(cmd.view);
    EXPECT_EQ(drawnThrough.size(), views.size());
    // A player far ahead moves only its own view; its death and comeback
    // move no other camera.
    toRacing();
    std::vector<std::pair<double, double>> before;
    for (const View& v : views) before.push_back({v.x, v.y});
    playerNumbered(numbers[1])->x = 1700;
    step(2);
    EXPECT_EQ(views[1].x, 1700 - views[1].w / 2);
    playerNumbered(numbers[1])->x = 2010;
    step(2);
    ASSERT_EQ(game->count(kindOf<oPlayer_Multiplayer>()), (int)numbers.size() - 1);
    EXPECT_EQ(views[1].x, 1700 - views[1].w / 2) << "a dead player's view stays where it died";
    step(oPlayer_Multiplayer::kComebackFrames + 2);
    for (size_t i = 0; i < views.size(); ++i)
        if (i != 1) {
            EXPECT_EQ(std::make_pair(views[i].x, views[i].y), before[i]) << "view " << i;
        }
    EXPECT_EQ(views[1].x, before[1].first) << "back at the start, its view with it";
    EXPECT_EQ(views[1].followId, playerNumbered(numbers[1])->id);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RaceViewsTest,
    ::testing::Values(
        ViewCase{{"Tobo", "Rask"}, {{0, 0, 640, 720}, {640, 0, 640, 720}}},
        ViewCase{{"Tobo", "", "Rask", "Glimp"}, {{0, 0, 640, 360}, {640, 0, 640, 360}, {0, 360, 640, 360}}},
        ViewCase{{"Tobo", "Rask", "Ferrow", "Glimp"},
                 {{0, 0, 640, 360}, {640, 0, 640, 360}, {0, 360, 640, 360}, {640, 360, 640, 360}}}));

TEST_F(RaceTest, NobodyMovesDuringTheCountdown) {
    openRace({"Tobo", "Rask"});
    game->input.keyDown(key::D);
    step(Obj_DividedScreen_Race::kCountdownFrames - 5);
    EXPECT_EQ(playerNumbered(1)->x, 200);
    step(20);
    EXPECT_GT(playerNumbered(1)->x, 200);
}

TEST_F(RaceTest, TheFirstToTheGoalWinsTheRoundAndTiesShareIt) {
    openRace({"Tobo", "Rask", "Ferrow"});
    toRacing();
    touchGoal({2});
    EXPECT_EQ(race()->State, Obj_DividedScreen_Race::Finished);
    EXPECT_EQ(race()->Winners, 0b010);
    touchGoal({1});
    EXPECT_EQ(race()->Winners, 0b010) << "second place wins nothing";
    EXPECT_EQ(race()->Finishers, 0b011);
    EXPECT_EQ(dividedScreenMatch(*game).wins, (std::array<int, 4>{0, 1, 0, 0}));
    // A finished player's view follows one still racing.
    EXPECT_EQ(game->room().views[0].followId, playerNumbered(3)->id);
    step(Obj_DividedScreen_Race::kFinishedFrames);
    EXPECT_EQ(race()->State, Obj_DividedScreen_Race::Table);
    step(Obj_DividedScreen_Race::kTableFrames + 1);
    EXPECT_EQ(game->room().name, "Room_Multiplayer_DividedScreen_Race2");
    step(2);
    EXPECT_EQ(game->count(kindOf<oPlayer_Multiplayer>()), 3);
    EXPECT_EQ(dividedScreenMatch(*game).round, 1);
}

TEST_F(RaceTest, PlayersOnTheGoalInOneFrameShareTheRound) {
    openRace({"Tobo", "Rask"});
    toRacing();
    touchGoal({1, 2});
    EXPECT_EQ(race()->Winners, 0b11);
    EXPECT_EQ(dividedScreenMatch(*game).wins, (std::array<int, 4>{1, 1, 0, 0}));
}

TEST_F(RaceTest, TheFirstToThreeRoundsWinsTheMatchThenTheSetUp) {
    openRace({"Tobo", "Rask"});
    dividedScreenMatch(*game).wins = {2, 2, 0, 0};
    dividedScreenMatch(*game).round = 4;
    toRacing();
    touchGoal({2});
    step(Obj_DividedScreen_Race::kFinishedFrames + Obj_DividedScreen_Race::kTableFrames);
    EXPECT_EQ(race()->State, Obj_DividedScreen_Race::Champion);
    step(Obj_DividedScreen_Race::kChampionFrames + 1);
    EXPECT_EQ(game->room().name, "Room_Multiplayer_DividedScreen_Setup");
    EXPECT_EQ(dividedScreenMatch(*game).wins, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(RaceTest, EscapeOrStartPausesEveryoneAndBackspaceLeaves) {
    openRace({"Tobo", "Rask"});
    game->input.padConnected(1, true);
    toRacing();
    game->input.keyDown(key::D);
    Taps t{*game, [this](int n) { step(n); }};
    t.pad(1, PadButton::Start);
    ASSERT_TRUE(race()->Paused);
    const double x = playerNumbered(1) ? playerNumbered(1)->x : -1;
    const int clock = race()->Clock;
    step(30);
    EXPECT_EQ(race()->Clock, clock);
    EXPECT_TRUE(game->all(kindOf<oPlayer_Multiplayer>()).empty()) << "asleep while paused";
    t.key(key::Escape);
    EXPECT_FALSE(race()->Paused);
    step(5);
    EXPECT_GT(playerNumbered(1)->x, x);
    t.key(key::Escape);
    t.key(key::Backspace);
    step();
    EXPECT_EQ(game->room().name, "Room_Multiplayer");
}

}  // namespace bh

namespace bh {

// The courses as their room script makes them: several screens long and
// climbing, one start, one goal, flags, and nothing of the level's own
// machinery (its controller turns pad 0 into keyboard keys, its respawn
// marker brings the level player).
TEST(RaceCourses, AreLongClimbingAndHoldOnlyTheRacesPieces) {
    for (int n = 1; n <= kRaceCourses; ++n) {
        const std::string name = raceRoomOfRound(n - 1);
        SCOPED_TRACE(name);
        EXPECT_EQ(name, "Room_Multiplayer_DividedScreen_Race" + std::to_string(n));
        RoomData room;
        std::string error;
        ASSERT_TRUE(loadGameRoom(name, room, error)) << error;
        EXPECT_GE(room.width, 3 * kScreenWidth);
        EXPECT_GT(room.height, kScreenHeight);
        auto count = [&](const char* kind) {
            int c = 0;
            for (const PlacedObject& o : room.objects) c += o.kind == kind;
            return c;
        };
        EXPECT_EQ(count("Obj_DividedScreen_Race"), 1);
        EXPECT_EQ(count("Obj_DividedScreen_Start"), 1);
        EXPECT_EQ(count("Obj_DividedScreen_Goal"), 1);
        EXPECT_GE(count("Obj_DividedScreen_Flag"), 2);
        EXPECT_EQ(count("Obj_Controller") + count("Obj_Respawn") + count("oPlayer") + count("Obj_Door"), 0);
        double startY = 0, goalX = 0, goalY = 0, startX = 0;
        for (const PlacedObject& o : room.objects) {
            if (o.kind == "Obj_DividedScreen_Start") startX = o.x, startY = o.y;
            if (o.kind == "Obj_DividedScreen_Goal") goalX = o.x, goalY = o.y;
        }
        EXPECT_GT(goalX - startX, 2.5 * kScreenWidth);
        EXPECT_GT(startY - goalY, kScreenHeight / 2.0) << "the course climbs";
        int hazards = 0;
        for (const char* k : {"Obj_Pinchos", "Obj_Sierra", "Obj_Lava", "Obj_LavaUP"}) hazards += count(k);
        EXPECT_GT(hazards, 10);
    }
}

}  // namespace bh
