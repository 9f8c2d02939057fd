#include "game/progress/watch.h"

#include <memory>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/input_script.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/core/Obj_Controller.h"
#include "game/core/level_visit.h"
#include "game/progress/Obj_DeathMarks.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/progress/Obj_ReplayHud.h"

namespace bh {

namespace {

constexpr int kFps = 60;
constexpr const char* kPauseMenuKind = "Obj_Pausa";  // the shell's pause menu, above this floor
// A run that has played all its frames without the door: how long the
// player is told so before the watch ends.
constexpr long long kMissedDoorShown = 3 * kFps;

// Any press of the player's own ends the watch (the watch's own events do
// not), except the pause keys, which pause it, and whatever is pressed on
// the pause menu.
class WatchBreaker : public InputListener {
public:
    bool feeding = false;
    bool broken = false;
    bool paused = false;       // the pause menu is open
    bool pauseAsked = false;   // the player pressed a pause key
    void key(int code, bool down) override {
        if (down && !feeding && isPauseKey(code)) pauseAsked = true;
        else hit(down);
    }
    void mouseButton(MouseButton, bool down) override { hit(down); }
    void padConnected(int, bool) override {}
    void padButton(int, PadButton b, bool down) override { hit(down && b == PadButton::Start); }
    void typed(const std::string&) override {}

private:
    void hit(bool press) {
        if (press && !feeding && !paused) broken = true;
    }
};

struct Watcher {
    WatchState state;
    std::vector<ScriptEvent> events;
    size_t next = 0;
    long long pausedFrames = 0;  // frames the player held the watch paused
    std::unique_ptr<WatchBreaker> breaker;
    bool pumping = false;
    Globals before;  // the game-wide variables the watch gives back
    bool savedGlobals = false;
    bool touchBack = false;  // give CanTouch back when the return room is entered
};

Watcher& watcher(Game& g) { return g.services().get<Watcher>(); }

std::string chapterSelectOf(const std::string& key) {
    std::optional<LevelKeyParts> parts = parseLevelKey(key);
    return "Room_Chapter" + std::to_string(parts ? parts->chapter : 1) + "_LvlSelect";
}

// Lets go of whatever the run's input still holds, as the watch hands the
// game back.
void releaseHeld(Game& g) {
    for (int code = 0; code < key::Count; ++code)
        if (g.input.deviceHeld(code)) g.input.keyUp(code);
    for (int b = 0; b < (int)MouseButton::Count; ++b)
        if (g.input.mouseHeld(MouseButton(b))) g.input.mouseButton(MouseButton(b), false);
}

void pumpWatch(Game& g) {
    Watcher& w = watcher(g);
    WatchState& s = w.state;
    if (!s.active) return;
    if (w.breaker && w.breaker->broken) {
        endWatch(g);
        return;
    }
    if (!s.started) return;
    if (g.room().name != s.run.room) {  // left by the game itself (a pause menu's way out)
        endWatch(g);
        return;
    }
    // The player's own pause holds the run where it is.
    static const KindId pauseMenu = Kinds::registry().find(kPauseMenuKind);
    const bool menuOpen = pauseMenu != kNoKind && !g.all(pauseMenu, true).empty();
    if (menuOpen && w.breaker->pauseAsked) w.breaker->paused = true;
    if (!menuOpen && w.breaker->paused) w.breaker->paused = w.breaker->pauseAsked = false;
    if (w.breaker->paused) {
        ++w.pausedFrames;
        return;
    }
    const long long frame = g.frameNumber() - levelVisits(g).firstFrame - w.pausedFrames;
    if (frame == 0 && !g.exists(kindOf<Obj_ReplayHud>())) {
        g.create<Obj_ReplayHud>(0, 0);
        // Where the level's deaths were, as small marks.
        if (auto* marks = g.create<Obj_DeathMarks>(0, 0)) marks->marks = readDeathLog(g, s.levelKey);
    }
    w.breaker->feeding = true;
    while (w.next < w.events.size() && w.events[w.next].frame <= frame) {
        if (w.events[w.next].frame == frame) applyScriptEvent(w.events[w.next], g.input, nullptr);
        ++w.next;
    }
    w.breaker->feeding = false;
    if (!s.reachedDoor && !s.missedDoor && frame > s.run.frames) {
        s.missedDoor = true;
        reportf(DiagLevel::Warning, "runs", "the kept run of %s does not reach the door (%lld frames played)\n",
                s.levelKey.c_str(), s.run.frames);
    }
    if (s.missedDoor && frame > s.run.frames + kMissedDoorShown) endWatch(g);
}

// The watch's own visit begins: from the run's seed (set before the room
// was entered), its input from the room's first frame.
void beginWatchedVisit(Game& g) {
    Watcher& w = watcher(g);
    // The door's fade, which ended with the level, takes no touch away from
    // the room the watch went back to.
    if (w.touchBack && g.room().name == w.state.returnRoom) {
        globals(g).CanTouch = w.before.CanTouch;
        w.touchBack = false;
    }
    if (!w.state.active || w.state.started) return;
    if (!levelVisits(g).inVisit || g.room().name != w.state.run.room) return;
    w.state.started = true;
    w.next = 0;
}

BH_LEVEL_VISIT(beginWatchedVisit);

}  // namespace

WatchState& watchState(Game& g) { return watcher(g).state; }

bool watching(Game& g) { return watcher(g).state.active; }

bool prepareWatch(Game& g, const std::string& key, const std::string& returnRoom, std::string& room,
                  std::string& error) {
    KeptRun run;
    if (readKeptRun(g, key, run, error) != RunRead::Ok) return false;
    std::vector<ScriptEvent> events;
    if (!parseInputScript(run.script, events, error)) return false;
    Watcher& w = watcher(g);
    if (w.state.active) endWatch(g);
    if (run.build != gameBuild())
        reportf(DiagLevel::Warning, "runs", "the kept run of %s was played by build %s, this is %s: it may be out of date\n",
                key.c_str(), run.build.c_str(), gameBuild());
    w.state = WatchState{};
    w.state.active = true;
    w.state.run = run;
    w.state.levelKey = key;
    w.state.returnRoom = returnRoom.empty() ? chapterSelectOf(key) : returnRoom;
    w.events = std::move(events);
    w.next = 0;
    w.pausedFrames = 0;
    if (!w.pumping) {
        g.addFramePump([&g] { pumpWatch(g); });
        w.pumping = true;
    }
    releaseHeld(g);  // the run's input alone moves the player
    w.breaker = std::make_unique<WatchBreaker>();
    g.input.addObserver(w.breaker.get());
    w.before = globals(g);
    w.savedGlobals = true;
    globals(g).CharacterPicked = run.character;
    saveFile(g).ignoreWrites(true);
    levelVisits(g).nextVisit = run.seed;
    room = run.room;
    return true;
}

bool startWatch(Game& g, const std::string& key, std::string& error) {
    std::string room;
    if (!prepareWatch(g, key, g.room().name, room, error)) return false;
    g.gotoRoom(room);
    return true;
}

void endWatch(Game& g) {
    Watcher& w = watcher(g);
    if (!w.state.active) return;
    w.state.active = false;
    if (w.breaker) g.input.removeObserver(w.breaker.get());
    w.breaker.reset();
    releaseHeld(g);
    saveFile(g).ignoreWrites(false);
    if (w.savedGlobals) {
        Globals& now = globals(g);
        now.Money = w.before.Money;
        now.TotalCoins = w.before.TotalCoins;
        now.JumpsPerformed = w.before.JumpsPerformed;
        now.TotalDeaths = w.before.TotalDeaths;
        now.CharacterPicked = w.before.CharacterPicked;
        now.Deaths = w.before.Deaths;
        w.savedGlobals = false;
    }
    levelVisits(g).nextVisit.reset();
    if (g.room().name != w.state.returnRoom) {
        w.touchBack = true;
        g.gotoRoom(w.state.returnRoom);
    }
}

void watchReachedDoor(Game& g, double levelTime) {
    WatchState& s = watcher(g).state;
    if (!s.active || s.reachedDoor) return;
    s.reachedDoor = true;
    s.doorFrame = g.frameNumber() - levelVisits(g).firstFrame - watcher(g).pausedFrames;
    s.doorTime = levelTime;
    reportf(DiagLevel::Info, "runs", "the watched run of %s reached the door at frame %lld (%.3f s); kept: frame %lld (%.3f s)\n",
            s.levelKey.c_str(), s.doorFrame, levelTime, s.run.frames, s.run.time);
    endWatch(g);
}

}  // namespace bh
