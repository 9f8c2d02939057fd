// The game's variables: plain typed state owned by no single entity, one set
// per world, kept in the world's services and printed in every trace line.
#pragma once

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
    double Controls = 0;
    double CharacterP1 = 0, CharacterP2 = 0, CharacterP3 = 0, CharacterP4 = 0;
    double ControlsP1 = 0, ControlsP2 = 0, ControlsP3 = 0, ControlsP4 = 0;
    std::string LevelEditorSaveName, Publish_ID;
    std::string OurName, OurId;

    nlohmann::ordered_json toJson() const;
};

class Game;

// The world's variables.
Globals& globals(Game& g);

}  // namespace bh
