// What a placed entity's room gave it: the kinds whose settings are required
// (the saw, the push block) check them once the settings have landed and
// report what is missing or out of place, naming the room, the object and
// its kind, before they fall back to their safe default.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

// True when the room gives `placed` a setting called `name`.
bool hasSetting(const PlacedObject& placed, const char* name);

// One diagnostic: "room ROOM: object ID (KIND): WHAT".
void reportSettingFault(const Entity& self, const PlacedObject& placed, const std::string& what);

}  // namespace bh
