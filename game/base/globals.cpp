#include "game/base/globals.h"

#include <nlohmann/json.hpp>

#include "engine/game.h"

namespace bh {

nlohmann::ordered_json Globals::toJson() const {
    nlohmann::ordered_json j;
    j["Money"] = Money;
    j["TotalCoins"] = TotalCoins;
    j["JumpsPerformed"] = JumpsPerformed;
    j["TotalDeaths"] = TotalDeaths;
    j["CharacterPicked"] = CharacterPicked;
    j["FullScreen"] = FullScreen;
    j["Deaths"] = Deaths;
    j["InLevel"] = InLevel;
    j["ThisLvl"] = ThisLvl;
    j["CanTouch"] = CanTouch;
    j["LeftKey"] = LeftKey;
    j["RightKey"] = RightKey;
    j["JumpKey"] = JumpKey;
    j["Controls"] = Controls;
    j["CharacterP1"] = CharacterP1;
    j["CharacterP2"] = CharacterP2;
    j["CharacterP3"] = CharacterP3;
    j["CharacterP4"] = CharacterP4;
    j["ControlsP1"] = ControlsP1;
    j["ControlsP2"] = ControlsP2;
    j["ControlsP3"] = ControlsP3;
    j["ControlsP4"] = ControlsP4;
    j["LevelEditorSaveName"] = LevelEditorSaveName;
    j["Publish_ID"] = std::to_string(Publish_ID);
    j["OurName"] = OurName;
    j["OurId"] = OurId;
    return j;
}

Globals& globals(Game& g) { return g.services().get<Globals>(); }

}  // namespace bh
