// The game's own set-up once the engine's Game exists: where the save file
// lives and which Steam client answers the game.
#pragma once

#include <memory>

#include "engine/game.h"
#include "engine/runner.h"
#include "game/base/steam_client.h"

namespace bh {

// The game's name, as its window and message boxes show it.
inline constexpr const char* kGameTitle = "Brinkhop";

// Makes a world the game's: names the default font and the kind of the walls
// of solid tile layers, and puts the game's variables into every trace line.
// setupGame does it; a test world without the rest of the set-up calls it.
void configureWorld(Game& g);

// What the runner needs from the game: the opening room and setupGame.
RunnerHooks gameHooks();

// Called by the app once the Game exists and before the first room:
// configures the world, chooses the save folder, makes the Steam client and pumps it every frame,
// then prepares the save file and the totals (prepareSaveAndTotals).
// The Steam client is "local" (kept in <save folder>/steam) on desktop and
// "off" on Android; the environment variable BRINKHOP_STEAM=off|local
// overrides that.
void setupGame(Game& g, const RunnerOptions& o);

// The world's Steam client (steamClient, useSteamClient, steamAnswerSink)
// is in game/base/steam_client.h.

}  // namespace bh
