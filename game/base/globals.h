// The game's variables: plain typed state owned by no single entity, one set
// per world, kept in the world's services and printed in every trace line.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bh {

struct Globals {
    // Life-time totals mirrored in the save file, written through at once.
    double Money = 0, TotalCoins = 0, JumpsPerformed = 0, TotalDeaths = 0;
    double CharacterPicked = 0;
    double FullScreen = 0;
    double Deaths = 0;                              // deaths in the running level
    double InLevel = 0;                             // settings opened from a paused level
    std::string ThisLvl;                            // level room to return to from the settings
    double CanTouch = 1;                            // 0 while an input-blocking overlay is shown
    int LeftKey = -1, RightKey = -1, JumpKey = -1;  // on-screen key handles
    // The split-screen set-up: the control mode ("", "OneKeyboard" or
    // "AllGamepads"), each player's character name ("" until it joins) and
    // each player's device ("Keyboard", "GamePad0" .. "GamePad3"; "" until
    // it joins).
    std::string Controls;
    std::string CharacterP1, CharacterP2, CharacterP3, CharacterP4;
    std::string ControlsP1, ControlsP2, ControlsP3, ControlsP4;
    std::string LevelEditorSaveName;
    // The workshop item an upload created most recently (0: none yet). A
    // 64-bit id, beyond a double's 53 bits: the trace prints it as digits.
    std::uint64_t Publish_ID = 0;
    std::string OurName, OurId;

    nlohmann::ordered_json toJson() const;
};

class Game;

// The world's variables.
Globals& globals(Game& g);

}  // namespace bh
