// What the mini-games need beside their kinds: the joiner entity's values
// read and written by their names (the joiner entity is the other machine
// kind, reached by its kind and its named fields), and the players of a
// running game on the host as the bomb sees them.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh::lan {

// The joiner entity Obj_Multiplayer_LAN_Client of this world, if any.
Entity* joinerEntity(Game& g);

// A named field of `e`: its number (a flag as 0 or 1) or its text; `fallback`
// when the kind has no such field.
double numberField(Entity& e, const std::string& name, double fallback = 0);
std::string textField(Entity& e, const std::string& name);
// Sets a named number field of `e`; false when it has none.
bool setNumberField(Entity& e, const std::string& name, double value);

// "Player1".."Player4"; the number of such a text, 0 for any other.
std::string playerTag(int k);
int playerOfTag(const std::string& tag);
// On the host: the entity that stands for player k in a game room, the
// host's own character for 1 and the puppets for 2 to 4; null when gone.
Entity* hostPlayerEntity(Game& g, int k);

}  // namespace bh::lan
