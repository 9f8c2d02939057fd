// Input for long and timed runs of a level, as the headless runner's input
// scripts would give it: the "hold right, jump every 40 frames" run that the
// frame-time figures are measured on, and a seeded random player who runs
// back and forth, jumps and restarts, for soak runs.
#pragma once

#include <vector>

#include "engine/input_script.h"
#include "engine/rng.h"

namespace bh {

namespace play_detail {
inline ScriptEvent keyEvent(long long frame, int key, bool down) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = down ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
    e.key = key;
    return e;
}
}  // namespace play_detail

// Right held from the first frame; a jump (Space pressed, released the next
// frame) every 40 frames.
inline std::vector<ScriptEvent> runAndJumpScript(long long frames) {
    using play_detail::keyEvent;
    constexpr long long kJumpEvery = 40, kFirstJump = 10;
    std::vector<ScriptEvent> script{keyEvent(0, key::D, true)};
    for (long long f = kFirstJump; f + 1 < frames; f += kJumpEvery) {
        script.push_back(keyEvent(f, key::Space, true));
        script.push_back(keyEvent(f + 1, key::Space, false));
    }
    return script;
}

// A restless player: stretches of 20 to 200 frames running right, left or
// standing (right more often, so the whole level gets visited), jumps held
// for 1 to 20 frames at random moments, and now and then a restart (R).
inline std::vector<ScriptEvent> randomPlayScript(uint64_t seed, long long frames) {
    using play_detail::keyEvent;
    Rng rng(seed);
    std::vector<ScriptEvent> script;
    long long f = 0;
    int held = -1;  // direction key held now
    while (f < frames) {
        const long long length = rng.irange(20, 200);
        const long long choice = rng.irange(0, 9);
        const int key = choice < 5 ? key::D : choice < 8 ? key::A : -1;
        if (held != key) {
            if (held >= 0) script.push_back(keyEvent(f, held, false));
            if (key >= 0) script.push_back(keyEvent(f, key, true));
            held = key;
        }
        for (long long g = f; g < f + length && g + 1 < frames;) {
            const long long wait = rng.irange(5, 60), hold = rng.irange(1, 20);
            if (g + wait + hold >= f + length || g + wait + hold >= frames) break;
            script.push_back(keyEvent(g + wait, key::Space, true));
            script.push_back(keyEvent(g + wait + hold, key::Space, false));
            g += wait + hold + 1;
        }
        f += length;
        if (rng.irange(0, 11) == 0 && f + 1 < frames) {
            script.push_back(keyEvent(f, key::R, true));
            script.push_back(keyEvent(f + 1, key::R, false));
            f += 2;
        }
    }
    return script;
}

// Hands a script's events to the game's input frame by frame, as the
// headless runner does.
class ScriptFeeder {
public:
    explicit ScriptFeeder(std::vector<ScriptEvent> script) : events(std::move(script)) {}
    void feed(long long frame, Input& input) {
        while (next < events.size() && events[next].frame <= frame)
            applyScriptEvent(events[next++], input, nullptr);
    }

private:
    std::vector<ScriptEvent> events;
    size_t next = 0;
};

}  // namespace bh
