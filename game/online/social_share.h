// The share pages the game opens in the system's browser: the menu's share
// button and the shop's unlock-by-sharing. The texts are the game's own and
// go into the address as they are (their spaces too); only the settings'
// handles and links are ours to choose.
#pragma once

#include <string>

#include "engine/os_kind.h"
#include "game/base/build_settings.h"

namespace bh {

// The share page of the microblogging service, ending in "?".
std::string shareEndpoint(const BuildSettings& s);

// The menu's share button: the game's text with the studio's hashtag, and
// the game's page for the system (Game Jolt on desktop, the store page on
// Android) as "&url=" unless that link is empty.
std::string gameShareAddress(const BuildSettings& s, OsKind os);

// The shop's share text, which unlocks a special character.
std::string shopShareAddress(const BuildSettings& s);

// Opens `address` in the system's browser (one argument to the platform's
// opener, never a shell). Empty addresses open nothing.
class Game;
void openAddress(Game& g, const std::string& address);

}  // namespace bh
