// The race controller, one in every split-screen course. It makes one
// split-screen player per joined player at the course's start, divides the
// screen into one view per player (each following its player), counts down,
// runs the race clock, gives the round to the first player to touch the goal
// (players touching it on the same frame share it), shows the round table,
// and leads to the next course, or, once a player has won three rounds, to
// the match's winner and back to the set-up. Escape or a pad's start button
// pauses the match for everyone.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/game.h"

namespace bh {

class PlayerBody;

inline constexpr int kRoundsToWinMatch = 3;
inline constexpr int kRaceCourses = 3;
inline constexpr const char* kSetupRoom = "Room_Multiplayer_DividedScreen_Setup";
inline constexpr const char* kMultiplayerRoom = "Room_Multiplayer";

// The match across its courses, one per world: rounds won per player and
// the rounds played.
struct DividedScreenMatch {
    std::array<int, 4> wins{};
    int round = 0;  // rounds finished
};
DividedScreenMatch& dividedScreenMatch(Game& g);
void resetDividedScreenMatch(Game& g);

// The course of round r (0 first): the courses in turn.
std::string raceRoomOfRound(int round);

// Where the views of `players` players lie on the screen: one fills it, two
// are the left and right halves, three and four are quarters (left to right,
// top to bottom).
struct ViewPort {
    int x, y, w, h;
};
std::vector<ViewPort> splitPorts(int players);

// The split-screen player's input gate: closed during the countdown.
bool raceInputOpen(const PlayerBody& p);
// A split-screen player died (counted per player for the views' texts).
void noteRaceDeath(Game& g, int number);

class Obj_DividedScreen_Race : public Entity {
public:
    enum Phase { Countdown = 0, Racing = 1, Finished = 2, Table = 3, Champion = 4 };
    static constexpr int kCountdownFrames = 120, kFinishedFrames = 150, kTableFrames = 180,
                         kChampionFrames = 240;

    int State = Countdown;
    int Timer = kCountdownFrames;  // frames left of the phase
    int Clock = 0;                 // race frames since the start
    int Joined = 0;                // one bit per playing player number
    int Winners = 0, Finishers = 0;
    bool Paused = false;
    std::array<int, 4> Deaths{};
    std::vector<int> numbers;  // the playing players, in view order

    void onBeginUpdate() override;
    void onEndUpdate() override;
    void onDrawOverlay(Draw& d) override;
    void fields(FieldList& f) override;

    // A player touched the goal: true when it counts (racing, or after the
    // winner while the round ends).
    bool reachGoal(int number);

private:
    void startRace();
    void followBackgrounds();
    void pause();
    void resume();
    void leave();
    void followPlayers();
    void endRound();
    void drawViewTexts(Draw& d);
    void drawStandings(Draw& d, double cx, double top);
    bool started = false;
    int pendingWinners = 0;
};

}  // namespace bh
