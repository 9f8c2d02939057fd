// Kept runs: when the door sets a new best time, the whole visit that made
// it (its seed, the game's build, the room, every input from the room's
// first frame to the door, deaths included) is kept beside the save file as
// runs/<level key>.run, a small text file: a header of "name value" lines,
// then "input" and the visit's input script. Never in the save file.
//
// Files under runs/ are outside input: a file over 1 MiB, one that does not
// parse, or one that names another room gets a clear message and is not
// used; the save file is never touched by any of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.h"

namespace bh {

inline constexpr const char* kRunsFolder = "runs";
inline constexpr std::size_t kMaxRunFileBytes = 1u << 20;
inline constexpr int kRunFileVersion = 1;

// Where the player was at the end of one frame of a kept run, and what it
// looked like: the ghost's path.
struct GhostFrame {
    bool present = false;  // no player between a death and the respawn
    double x = 0, y = 0;   // to a tenth of a pixel
    int image = 0;         // index into KeptRun::ghostImages
    int frame = 0;         // the image's frame
    int facing = 1;        // 1 right, -1 left (the image's x scale)
};

inline constexpr std::size_t kMaxGhostFrames = 60 * 60 * 15;  // a quarter of an hour
inline constexpr std::size_t kMaxGhostImages = 64;

struct KeptRun {
    std::string room;     // "Room_" + level key
    uint64_t seed = 0;    // the visit's seed
    std::string build;    // the game build that played it
    long long frames = 0; // frames from the room's first frame to the door's touch
    double time = 0;      // the level time at the door, in seconds
    int character = 0;    // the character played
    std::string script;   // input-script lines, frames counted from the room's first frame
    std::vector<std::string> ghostImages;
    std::vector<GhostFrame> ghost;  // one per frame from the room's first frame; may be empty
};

// The build of this game, as kept runs name it.
const char* gameBuild();

std::string formatKeptRun(const KeptRun& run);
// Reads a kept run's text; false with a reason for anything out of bounds.
bool parseKeptRun(const std::string& text, KeptRun& out, std::string& error);

// <save folder>/runs
std::string runsFolder(Game& g);
// The file of a level's kept run with `extension` (".run"); "" when `key`
// names no level.
std::string runFilePath(Game& g, const std::string& levelKey, const char* extension);

enum class RunRead { Ok, Missing, Bad };
// Reads the kept run of a level: Missing without one, Bad (with a reason)
// for a file that cannot be used, including one that names another room.
RunRead readKeptRun(Game& g, const std::string& levelKey, KeptRun& out, std::string& error);
bool keptRunExists(Game& g, const std::string& levelKey);

// Keeps the running visit as the level's run; called by the level
// completion when the door has set a new best time.
void keepRunOfVisit(Game& g, const std::string& levelKey, double levelTime);
// Waits until every kept run handed over is on disk; false if one failed.
bool flushKeptRuns(Game& g);

// A kept run is being played back (the watch).
bool watching(Game& g);

}  // namespace bh
