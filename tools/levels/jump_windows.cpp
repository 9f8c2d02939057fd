#include "tools/levels/jump_windows.h"

#include <algorithm>

#include "engine/input_script.h"
#include "game/base/globals.h"
#include "game/core/oPlayer.h"
#include "game/progress/level_completion.h"
#include "tools/bots/robot_run.h"

namespace bh {

namespace {

constexpr int kFps = 60;
constexpr double kSpareSeconds = 10;  // a shifted run may be a little slower
constexpr double kNoGoldPaceSeconds = 60;  // the pace goal of a level without a gold time

struct Played {
    bool finished = false;
    std::vector<double> xs, ys;  // the player's place at the start of each frame
};

// Plays `room` with the key events `events` (sorted by frame); finished when
// it leaves the room through the door without a death.
Played play(const std::string& room, const std::vector<ScriptEvent>& events, long long frames) {
    Played out;
    RobotRun run(room);
    if (!run.start()) return out;
    size_t next = 0;
    auto press = [&](long long f) {
        while (next < events.size() && events[next].frame <= f) {
            const ScriptEvent& e = events[next++];
            if (e.kind == ScriptEvent::Kind::Press || e.kind == ScriptEvent::Kind::Release)
                run.keys().set(f, e.key, e.kind == ScriptEvent::Kind::Press);
        }
        out.xs.push_back(run.lastX());
        out.ys.push_back(run.lastY());
        return true;
    };
    auto check = [&](long long) { return globals(run.game()).Deaths == 0; };
    out.finished = run.play(frames, press, check) == RobotRun::End::LeftTheRoom;
    return out;
}

// The events with the action at frame `frame` moved by `shift` frames: every
// key pressed or let go in that frame (a new jump lets go of the last one
// first; a wall jump turns too), and the later release of each key pressed
// there. Sorted again; a release never comes before its press.
std::vector<ScriptEvent> shifted(std::vector<ScriptEvent> events, long long frame, long long shift) {
    const size_t n = events.size();
    const long long movedTo = std::max(0LL, frame + shift);
    std::vector<bool> moved(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (events[i].frame != frame || moved[i]) continue;
        const bool press = events[i].kind == ScriptEvent::Kind::Press;
        if (!press && events[i].kind != ScriptEvent::Kind::Release) continue;
        if (press)
            for (size_t k = i + 1; k < n; ++k)
                if (events[k].frame > frame && events[k].kind == ScriptEvent::Kind::Release &&
                    events[k].key == events[i].key) {
                    events[k].frame = std::max(movedTo + 1, events[k].frame + shift);
                    moved[k] = true;
                    break;
                }
        events[i].frame = movedTo;
        moved[i] = true;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

}  // namespace

LevelWindows measureWindows(const std::string& room, const std::string& replayText, long long onlyFrame) {
    LevelWindows out;
    out.room = room;
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parseInputScript(replayText, events, error)) return out;
    // A level without a gold time (chapter 4's) is played for our pace goal
    // for it, as its replay is.
    const double gold = GoldTime(levelKeyOfRoom(room));
    const long long frames =
        static_cast<long long>(((gold > 0 ? gold : kNoGoldPaceSeconds) + kSpareSeconds) * kFps);
    const Played base = play(room, events, frames);
    out.replayFinishes = base.finished;
    if (!base.finished) return out;
    // An action: the keys pressed in one frame after the first (a jump, a
    // turn, a wall jump's jump and turn together).
    std::vector<long long> actionFrames;
    for (const ScriptEvent& e : events)
        if (e.kind == ScriptEvent::Kind::Press && e.frame > 0 && (onlyFrame < 0 || e.frame == onlyFrame) &&
            (actionFrames.empty() || actionFrames.back() != e.frame))
            actionFrames.push_back(e.frame);
    for (long long f : actionFrames) {
        ActionWindow a;
        a.frame = f;
        for (const ScriptEvent& e : events)
            if (e.kind == ScriptEvent::Kind::Press && e.frame == f)
                a.key += (a.key.empty() ? "" : "+") + keyNameOf(e.key);
        const size_t at = std::min<size_t>((size_t)f, base.xs.size() - 1);
        a.x = base.xs[at];
        a.y = base.ys[at];
        auto finishes = [&](int s) { return play(room, shifted(events, f, s), frames).finished; };
        int lo = 0, hi = 0;
        while (lo > -kWindowShift && finishes(lo - 1)) --lo;
        while (hi < kWindowShift && finishes(hi + 1)) ++hi;
        a.earliest = lo;
        a.latest = hi;
        a.window = hi - lo + 1;
        out.actions.push_back(a);
    }
    return out;
}

double medianWindow(const LevelWindows& w) {
    if (w.actions.empty()) return 0;
    std::vector<int> v;
    for (const ActionWindow& a : w.actions) v.push_back(a.window);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace bh
