#include "game/core/gamepad.h"

#include <array>

#include "engine/game.h"
#include "game/base/player_settings.h"

namespace bh {

namespace {

// Which pad button becomes which key. Directions hold their key for as long
// as they are held; the jump button (the player's own, the bottom face
// button unless rebound) presses Space once per press.
struct PadMapping {
    PadButton button;
    int key;
    bool repeatWhileHeld;
};
constexpr std::array<PadMapping, 3> kMappings{{
    {PadButton::DpLeft, key::A, true},
    {PadButton::DpRight, key::D, true},
    {PadButton::A, key::Space, false},
}};
constexpr size_t kJumpMapping = 2;

PadButton buttonOf(const Game& g, size_t mapping) {
    return mapping == kJumpMapping ? padButtonFor(g, PadAction::Jump) : kMappings[mapping].button;
}

// The keys pad 0 is holding down right now, one set per world. Pulling the
// pad out while a direction is held must let its key go, or the character
// runs on for ever.
struct PadHeldKeys {
    std::array<bool, kMappings.size()> held{};
};

PadHeldKeys& padHeldKeys(Game& g) { return g.services().get<PadHeldKeys>(); }

void releasePadKeys(Game& g) {
    PadHeldKeys& keys = padHeldKeys(g);
    for (size_t i = 0; i < kMappings.size(); ++i)
        if (keys.held[i]) g.input.simulateRelease(kMappings[i].key);
    keys.held.fill(false);
}

}  // namespace

bool padHoldsKey(const Game& g, int key) {
    const PadHeldKeys* keys = g.services().find<PadHeldKeys>();
    for (size_t i = 0; i < kMappings.size(); ++i)
        if (keys && keys->held[i] && kMappings[i].key == key) return true;
    return false;
}

void Scr_GamePad_Initalize(Game& g) {
    if (g.isAndroid() || !g.input.padIsConnected(0)) return;
    for (const PadMapping& m : kMappings) g.input.simulateRelease(m.key);
    padHeldKeys(g).held.fill(false);
}

void Scr_GamePad_Simulate(Game& g) {
    if (g.isAndroid()) return;
    Input& in = g.input;
    // Asked every frame, so a pad plugged in or out during play just works.
    if (!in.padIsConnected(0)) {
        releasePadKeys(g);
        return;
    }
    PadHeldKeys& keys = padHeldKeys(g);
    for (size_t i = 0; i < kMappings.size(); ++i) {
        const PadMapping& m = kMappings[i];
        const PadButton button = buttonOf(g, i);
        bool press = m.repeatWhileHeld ? in.padHeld(0, button) : in.padPressed(0, button);
        if (press) {
            in.simulatePress(m.key);
            keys.held[i] = true;
        }
        // A tap between two frames gives its press and its release at once.
        if (in.padReleased(0, button) && !in.padHeld(0, button)) {
            in.simulateRelease(m.key);
            keys.held[i] = false;
        }
    }
}

}  // namespace bh
