// Watching a kept run: the level room is played with the run's seed and
// inputs, writing nothing to the save file (no jumps, deaths, money or
// records), with "REPLAY" and the run's time on the screen. Any key, click
// or the pad's start button ends it and goes back to the level select, as
// does reaching the door. A pause key pauses it as in a level: the run
// waits, and the pause menu offers only resume and back. A run that does
// not reach the door says so.
#pragma once

#include <string>

#include "engine/game.h"
#include "game/progress/kept_run.h"

namespace bh {

// Shown while a kept run from another build of the game is watched.
inline constexpr const char* kRunOutOfDateText = "THIS RUN MAY BE OUT OF DATE";
// Shown when a watched run has ended its input without reaching the door.
inline constexpr const char* kRunMissedDoorText = "THIS RUN DOES NOT REACH THE DOOR";

struct WatchState {
    bool active = false;
    bool started = false;  // the level room of the run is being played
    KeptRun run;
    std::string levelKey, returnRoom;
    bool reachedDoor = false;
    long long doorFrame = -1;  // frames from the room's first frame to the door
    double doorTime = -1;
    bool missedDoor = false;
};

WatchState& watchState(Game& g);

// Readies the watch of a level's kept run; the caller enters `room`.
// `returnRoom` is where the watch ends ("" for the level's chapter select).
// False with a reason when there is no usable run.
bool prepareWatch(Game& g, const std::string& levelKey, const std::string& returnRoom, std::string& room,
                  std::string& error);
// Starts watching now: prepares and goes to the level room.
bool startWatch(Game& g, const std::string& levelKey, std::string& error);
// Ends the watch and goes back (the door reached, a key pressed...).
void endWatch(Game& g);
// The door of the watched level was touched now.
void watchReachedDoor(Game& g, double levelTime);

}  // namespace bh
