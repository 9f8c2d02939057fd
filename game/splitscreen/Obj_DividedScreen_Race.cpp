#include "game/splitscreen/Obj_DividedScreen_Race.h"

#include <algorithm>
#include <cctype>

#include "game/base/globals.h"
#include "game/base/music.h"
#include "game/core/Obj_Controller.h"
#include "game/splitscreen/Obj_DividedScreen_Start.h"
#include "game/splitscreen/oPlayer_Multiplayer.h"

namespace bh {

// Above everything of the course.
BH_ROOT_KIND(Obj_DividedScreen_Race, "", -20000, false);

namespace {

constexpr double kFrameRate = 60;
constexpr double kDivider = 4;
constexpr Color kCover{0, 0, 0};

const char* const kCourses[kRaceCourses] = {"Room_Multiplayer_DividedScreen_Race1",
                                            "Room_Multiplayer_DividedScreen_Race2",
                                            "Room_Multiplayer_DividedScreen_Race3"};

bool anyPadReleased(Game& g, PadButton b) {
    for (int pad = 0; pad < kSplitScreenPlayers; ++pad)
        if (g.input.padReleased(pad, b)) return true;
    return false;
}

std::string clockText(int frames) {
    const double total = frames / kFrameRate;
    const int hours = (int)(total / 3600), minutes = (int)(total / 60) % 60;
    return hudTimeText(hours, minutes, total - hours * 3600 - minutes * 60);
}

// A player's name as the views write it: "P2 RASK".
std::string playerLabel(Game& g, int n) {
    std::string name = characterChoice(g, n);
    for (char& c : name) c = (char)std::toupper((unsigned char)c);
    return "P" + std::to_string(n) + " " + name;
}

oPlayer_Multiplayer* playerNumbered(Game& g, int n) {
    for (oPlayer_Multiplayer* p : g.all<oPlayer_Multiplayer>())
        if (p->PlayerNumb == n) return p;
    return nullptr;
}

}  // namespace

DividedScreenMatch& dividedScreenMatch(Game& g) { return g.services().get<DividedScreenMatch>(); }
void resetDividedScreenMatch(Game& g) { dividedScreenMatch(g) = DividedScreenMatch{}; }

std::string raceRoomOfRound(int round) { return kCourses[std::max(0, round) % kRaceCourses]; }

std::vector<ViewPort> splitPorts(int players) {
    const int w = kScreenWidth, h = kScreenHeight;
    if (players <= 1) return {{0, 0, w, h}};
    if (players == 2) return {{0, 0, w / 2, h}, {w / 2, 0, w / 2, h}};
    std::vector<ViewPort> quarters = {{0, 0, w / 2, h / 2},
                                      {w / 2, 0, w / 2, h / 2},
                                      {0, h / 2, w / 2, h / 2},
                                      {w / 2, h / 2, w / 2, h / 2}};
    quarters.resize((size_t)std::min(players, kSplitScreenPlayers));
    return quarters;
}

bool raceInputOpen(const PlayerBody& p) {
    const auto* race = p.game().first<Obj_DividedScreen_Race>();
    return !race || race->State != Obj_DividedScreen_Race::Countdown;
}

void noteRaceDeath(Game& g, int number) {
    if (auto* race = g.first<Obj_DividedScreen_Race>(); race && number >= 1 && number <= kSplitScreenPlayers)
        race->Deaths[(size_t)number - 1] += 1;
}

// Everyone who joined the set-up plays; a course entered without a set-up
// (straight from the command line) plays player 1 on the keyboard and
// player 2 on pad 0.
void Obj_DividedScreen_Race::startRace() {
    started = true;
    Game& g = game();
    Globals& vars = globals(g);
    for (int n = 1; n <= kSplitScreenPlayers; ++n)
        if (!characterChoice(game(), n).empty()) numbers.push_back(n);
    if (numbers.empty()) {
        vars.Controls = "OneKeyboard";
        vars.CharacterP1 = "Tobo";
        vars.ControlsP1 = "Keyboard";
        vars.CharacterP2 = "Rask";
        vars.ControlsP2 = "GamePad0";
        numbers = {1, 2};
    }
    const Entity* start = g.first<Obj_DividedScreen_Start>();
    const double sx = start ? start->x : x, sy = start ? start->y : y;
    std::vector<ViewPort> ports = splitPorts((int)numbers.size());
    Room& room = g.room();
    room.views.clear();
    for (size_t i = 0; i < numbers.size(); ++i) {
        Joined |= 1 << (numbers[i] - 1);
        auto* p = g.create<oPlayer_Multiplayer>(sx, sy);
        if (p) p->takeNumber(numbers[i]);
        View v = room.view;
        v.portX = ports[i].x;
        v.portY = ports[i].y;
        v.portW = ports[i].w;
        v.portH = ports[i].h;
        v.w = ports[i].w;
        v.h = ports[i].h;
        v.follow = kNoKind;
        v.borderX = v.borderY = 0;
        v.followId = p ? p->id : 0;
        v.x = std::clamp(sx - v.w / 2, 0.0, std::max(0.0, room.width - v.w));
        v.y = std::clamp(sy - v.h / 2, 0.0, std::max(0.0, room.height - v.h));
        room.views.push_back(v);
    }
    followBackgrounds();
    // The courses run to the meadow levels' music, on across the rounds.
    Scr_PlayBGMusic(g, "1", "1");
    State = Countdown;
    Timer = kCountdownFrames;
}

// The hills stand at the bottom of every view and drift slower than the
// ground, the far ones slowest, whichever view they are seen through.
void Obj_DividedScreen_Race::followBackgrounds() {
    Room& room = game().room();
    if (room.views.empty()) return;
    const double viewH = room.views[0].h;
    constexpr double kDrift[] = {1, 0.85, 0.75, 0.6};  // the sky, then the far layers to the near
    for (size_t i = 0; i < room.backgrounds.size(); ++i) {
        BackgroundLayer& b = room.backgrounds[i];
        if (b.sprite == kNoSprite) continue;
        b.viewFactorX = kDrift[i];
        b.viewFactorY = 1;
        b.x = 0;
        b.y = viewH - game().assets.info(b.sprite).height;
    }
    // Quarter views see the lower half of every layer, where the far
    // mountains are all ink under the nearer hills: they are left out, and
    // four views cost little more than one.
    if (viewH < kScreenHeight && room.backgrounds.size() > 1) room.backgrounds[1].visible = false;
}

void Obj_DividedScreen_Race::onBeginUpdate() {
    if (!started) startRace();
    Input& in = input();
    const bool pauseKey = in.released(key::Escape) || anyPadReleased(game(), PadButton::Start);
    if (Paused) {
        if (in.released(key::Backspace) || anyPadReleased(game(), PadButton::B)) leave();
        else if (pauseKey) resume();
        return;
    }
    if (pauseKey && State <= Finished) pause();
}

void Obj_DividedScreen_Race::pause() {
    Paused = true;
    game().suspendAll(this);
    game().pauseAllSounds();
}

void Obj_DividedScreen_Race::resume() {
    Paused = false;
    game().resumeAll();
    game().resumeAllSounds();
}

void Obj_DividedScreen_Race::leave() {
    resume();
    resetDividedScreenMatch(game());
    game().gotoRoom(kMultiplayerRoom);
}

bool Obj_DividedScreen_Race::reachGoal(int number) {
    if (number < 1 || number > kSplitScreenPlayers) return false;
    const int bit = 1 << (number - 1);
    if (State == Racing) {
        pendingWinners |= bit;
        return true;
    }
    if (State == Finished) {
        Finishers |= bit;
        return true;
    }
    return false;
}

void Obj_DividedScreen_Race::onEndUpdate() {
    if (Paused) return;
    DividedScreenMatch& match = dividedScreenMatch(game());
    switch (State) {
        case Countdown:
            if (--Timer <= 0) State = Racing;
            break;
        case Racing:
            ++Clock;
            if (pendingWinners) {
                // Every player who touched the goal in this frame wins the round.
                Winners = Finishers = pendingWinners;
                pendingWinners = 0;
                for (int n = 1; n <= kSplitScreenPlayers; ++n)
                    if (Winners & (1 << (n - 1))) match.wins[(size_t)n - 1] += 1;
                State = Finished;
                Timer = kFinishedFrames;
            }
            break;
        case Finished:
            if (--Timer <= 0) {
                State = Table;
                Timer = kTableFrames;
                match.round += 1;
            }
            break;
        case Table:
            if (--Timer <= 0) endRound();
            break;
        case Champion:
            if (--Timer <= 0) {
                resetDividedScreenMatch(game());
                game().gotoRoom(kSetupRoom);
            }
            break;
    }
    followPlayers();
}

void Obj_DividedScreen_Race::endRound() {
    DividedScreenMatch& match = dividedScreenMatch(game());
    if (*std::max_element(match.wins.begin(), match.wins.end()) >= kRoundsToWinMatch) {
        State = Champion;
        Timer = kChampionFrames;
        return;
    }
    Timer = 0;
    game().gotoRoom(raceRoomOfRound(match.round));
}

// Each view follows its own player; a finished player's view follows one
// still racing. A dead player's view stays where it was until it is back.
void Obj_DividedScreen_Race::followPlayers() {
    Game& g = game();
    Room& room = g.room();
    for (size_t i = 0; i < numbers.size() && i < room.views.size(); ++i) {
        const int n = numbers[i];
        oPlayer_Multiplayer* target = playerNumbered(g, n);
        if (Finishers & (1 << (n - 1))) {
            for (int other : numbers)
                if (!(Finishers & (1 << (other - 1))))
                    if (oPlayer_Multiplayer* o = playerNumbered(g, other)) {
                        target = o;
                        break;
                    }
        }
        room.views[i].followId = target ? target->id : 0;
    }
    if (!room.views.empty()) {
        // Screen points (the mouse) go through the first view.
        const View& first = room.views[0];
        room.view.x = first.x;
        room.view.y = first.y;
    }
}

void Obj_DividedScreen_Race::drawStandings(Draw& d, double cx, double top) {
    const DividedScreenMatch& match = dividedScreenMatch(game());
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.setColor(kWhite);
    d.text(cx, top, "FIRST TO " + std::to_string(kRoundsToWinMatch) + " ROUNDS WINS");
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        std::string marks;
        for (int r = 0; r < kRoundsToWinMatch; ++r) marks += r < match.wins[(size_t)n - 1] ? "[X]" : "[ ]";
        d.text(cx, top + 40 + 32 * (double)i,
               playerLabel(game(), n) + "   " + marks + "   " + std::to_string(match.wins[(size_t)n - 1]));
    }
}

void Obj_DividedScreen_Race::drawViewTexts(Draw& d) {
    std::vector<ViewPort> ports = splitPorts((int)numbers.size());
    for (size_t i = 0; i < numbers.size() && i < ports.size(); ++i) {
        const ViewPort& p = ports[i];
        const int n = numbers[i];
        d.setColor(kWhite);
        d.setAlign(HAlign::Left, VAlign::Top);
        d.text(p.x + 12, p.y + 10,
               playerLabel(game(), n) + "  DEATHS: " + std::to_string(Deaths[(size_t)n - 1]));
        d.setAlign(HAlign::Right, VAlign::Top);
        d.text(p.x + p.w - 12, p.y + 10, clockText(Clock));
        d.setAlign(HAlign::Center, VAlign::Middle);
        const double cx = p.x + p.w / 2.0, cy = p.y + p.h / 2.0;
        if (State == Countdown) {
            d.textTransformed(cx, cy - 60, std::to_string(Timer / 40 + 1), 3, 3, 0);
        } else if (State == Racing && Clock < 45) {
            d.textTransformed(cx, cy - 60, "GO!", 3, 3, 0);
        } else if (State == Finished && (Finishers & (1 << (n - 1)))) {
            d.textTransformed(cx, p.y + 60, (Winners & (1 << (n - 1))) ? "WINNER!" : "FINISHED", 2, 2, 0);
        }
    }
    // Three players leave a quarter free: the standings.
    if (numbers.size() == 3) {
        const ViewPort q{kScreenWidth / 2, kScreenHeight / 2, kScreenWidth / 2, kScreenHeight / 2};
        d.setColor({24, 20, 32});
        d.rect(q.x, q.y, q.x + q.w, q.y + q.h);
        drawStandings(d, q.x + q.w / 2.0, q.y + 100);
    }
    d.setColor(kCover);
    if (numbers.size() >= 2) d.line(kScreenWidth / 2.0, 0, kScreenWidth / 2.0, kScreenHeight, kDivider);
    if (numbers.size() >= 3) d.line(0, kScreenHeight / 2.0, kScreenWidth, kScreenHeight / 2.0, kDivider);
}

void Obj_DividedScreen_Race::onDrawOverlay(Draw& d) {
    drawViewTexts(d);
    const double cx = kScreenWidth / 2.0;
    if (State == Table || State == Champion || Paused) {
        d.setColor(kCover);
        d.setAlpha(0.75);
        d.rect(0, 0, kScreenWidth, kScreenHeight);
        d.setAlpha(1);
        d.setColor(kWhite);
        d.setAlign(HAlign::Center, VAlign::Middle);
    }
    if (Paused) {
        d.textTransformed(cx, 250, "PAUSED", 3, 3, 0);
        d.text(cx, 360, "ESCAPE OR START: RESUME");
        d.text(cx, 400, "BACKSPACE OR B: LEAVE THE MATCH");
        return;
    }
    if (State == Table) {
        std::string who;
        for (int n : numbers)
            if (Winners & (1 << (n - 1)))
                who += (who.empty() ? "" : " AND ") + std::string("P") + std::to_string(n);
        d.textTransformed(cx, 180, "ROUND " + std::to_string(dividedScreenMatch(game()).round), 3, 3, 0);
        d.text(cx, 240, who + " TAKES THE ROUND");
        drawStandings(d, cx, 320);
    } else if (State == Champion) {
        std::string who;
        const DividedScreenMatch& match = dividedScreenMatch(game());
        for (int n : numbers)
            if (match.wins[(size_t)n - 1] >= kRoundsToWinMatch)
                who += (who.empty() ? "" : " AND ") + std::string("PLAYER ") + std::to_string(n) + " (" +
                       characterChoice(game(), n) + ")";
        d.textTransformed(cx, 260, who, 2, 2, 0);
        d.textTransformed(cx, 320, "WINS THE MATCH!", 3, 3, 0);
        drawStandings(d, cx, 420);
    }
}

void Obj_DividedScreen_Race::fields(FieldList& f) {
    f.add("State", State);
    f.add("Timer", Timer);
    f.add("Clock", Clock);
    f.add("Joined", Joined);
    f.add("Winners", Winners);
    f.add("Finishers", Finishers);
    f.add("Paused", Paused);
    f.add("Deaths1", Deaths[0]);
    f.add("Deaths2", Deaths[1]);
    f.add("Deaths3", Deaths[2]);
    f.add("Deaths4", Deaths[3]);
}

}  // namespace bh
