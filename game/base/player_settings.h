// The player's own settings: loudness, keys and pad buttons, the window.
// They live in "settings.ini" in the save folder, never in the save file;
// without that file every setting has its default and the game plays as it
// always has (no key map, full loudness, the window as it opens).
//
//   [Audio]    music, effects         0 to 100
//   [Controls] left, right, jump, restart, pause
//                                     key names as input scripts spell them,
//                                     several keys for one action with commas
//              pad_jump, pad_pause    pad button names as input scripts spell them
//   [Window]   scale                  the window as 1, 2 ... times 1280 x 720
//              vsync                  1 on, 0 off
//   [Play]     ghost                  1: the level's kept best run is raced
//                                     as a translucent ghost; 0 (default) off
//
// The file is untrusted: a value that is not one of these gives a
// diagnostic and its default; keys and sections this reader does not know
// are kept as they are when the file is written again.
//
// The game's code reads the actions by their own keys, whatever the player
// bound: left is A, right D, jump Space, restart R, pause Escape (and
// Backspace). The bindings become the engine input's key map, which hands
// a bound key to the game as its action's key.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input.h"

namespace bh {

class Game;

inline constexpr const char* kSettingsFileName = "settings.ini";

enum class Action { Left, Right, Jump, Restart, Pause, Count };
inline constexpr int kActionCount = int(Action::Count);
enum class PadAction { Jump, Pause, Count };
inline constexpr int kPadActionCount = int(PadAction::Count);

// The key the game's code reads for an action (A, D, Space, R, Escape).
int actionGameKey(Action a);
// The name of the action in the file ("left" ... "pause") and on screen.
const char* actionName(Action a);
const char* padActionName(PadAction a);

inline constexpr int kMaxKeysPerAction = 4;
inline constexpr int kVolumeStep = 10, kMaxVolume = 100;
inline constexpr int kMaxWindowScale = 8;

struct PlayerSettings {
    int music = kMaxVolume, effects = kMaxVolume;  // per cent
    std::array<std::vector<int>, kActionCount> keys = defaultKeys();
    std::array<PadButton, kPadActionCount> pad = defaultPad();
    int scale = 0;  // 0: never chosen, the window as it opens
    bool vsync = true;
    bool ghost = false;  // race the kept best run's ghost

    static std::array<std::vector<int>, kActionCount> defaultKeys();
    static std::array<PadButton, kPadActionCount> defaultPad();
    bool keysAreDefault() const { return keys == defaultKeys(); }

    // The engine key map of these bindings: a bound key gives its action's
    // key; an action's own key that is bound to none gives nothing.
    KeyMap keyMap() const;
    // The action a key is bound to, or -1.
    int actionOfKey(int code) const;
    // Binds `code` alone to `a`. A key another action had moves there in
    // exchange: that action gets `a`'s old keys. Returns the action that
    // gave the key up, or -1.
    int bindKey(Action a, int code);
    // The same for pad buttons: a button the other action had swaps.
    void bindPad(PadAction a, PadButton b);
};

// Reads `text` as a settings file. Every value that cannot be used is named
// in `problems` (one line each) and keeps its default.
PlayerSettings parsePlayerSettings(const std::string& text, std::vector<std::string>& problems);

// The world's settings (the defaults until loadPlayerSettings).
PlayerSettings& playerSettings(Game& g);
const PlayerSettings* findPlayerSettings(const Game& g);
std::string playerSettingsPath(Game& g);  // <save folder>/settings.ini

// Reads the file of the world's save folder, when there is one, and applies
// it. Problems go to the diagnostics sink; the game goes on with defaults.
void loadPlayerSettings(Game& g);
// Hands the world's settings to the engine: key map, loudness, window.
void applyPlayerSettings(Game& g);
// The parts of applyPlayerSettings, for a screen that changes one of them.
void applyKeyMap(Game& g);
void applyVolumes(Game& g);
void applyWindow(Game& g);
// Writes the settings into the file (atomically, off the game's thread),
// keeping whatever else the file holds.
void savePlayerSettings(Game& g);

// The pad button of an action (the defaults: a and start).
PadButton padButtonFor(const Game& g, PadAction a);
// The keys bound to an action, as shown to the player ("A", "SPACE").
std::vector<std::string> boundKeyNames(const Game& g, Action a);

}  // namespace bh
