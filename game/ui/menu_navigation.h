// Moving between the menu rooms: a button never leads to a room the game
// does not have.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

// The room that stands in for a mode still being built (multiplayer, the
// level editor, the shop): it says the mode is coming and leads back.
inline constexpr const char* kModeComingSoonRoom = "Room_ModeComingSoon";

// True when `name` is a plain room name (letters, digits, "_") and the game
// can load that room. Never treats the name as a file path.
bool roomExists(Game& g, const std::string& name);

// Goes to `room` when the game has it; otherwise stays, with a diagnostic
// naming `who` asked. Returns whether it goes.
bool gotoExistingRoom(Game& g, const std::string& room, const std::string& who);

// Goes to the room of a mode, or to the coming-soon room while the game has
// no such room yet.
void gotoModeRoom(Game& g, const std::string& room);

}  // namespace bh
