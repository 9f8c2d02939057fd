// Where the player died: every death in a level (room, x, y, death kind,
// level time) is appended to runs/<level key>.deaths beside the save file,
// the last kMaxDeathsKept per level. The file is written whole, atomically,
// off the game thread. It is outside input: a damaged file (or one over
// 1 MiB, or naming another room) is kept aside as .deaths.bad with a
// diagnostic and the list starts afresh.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/game.h"

namespace bh {

inline constexpr std::size_t kMaxDeathsKept = 2000;
inline constexpr std::size_t kMaxDeathFileBytes = 1u << 20;

struct DeathMark {
    double x = 0, y = 0;
    std::string kind;  // the death entity's Type: "CrushSound", "BurnSound", "FallSound", "none"
    double time = 0;   // level time, in seconds
};

std::string formatDeathLog(const std::string& room, const std::vector<DeathMark>& marks);
// False with a reason for a file that is damaged or names another room.
bool parseDeathLog(const std::string& text, const std::string& room, std::vector<DeathMark>& out,
                   std::string& error);

// The deaths kept for a level (a damaged file is put aside here).
std::vector<DeathMark> readDeathLog(Game& g, const std::string& levelKey);
// Waits until every deaths file handed over is on disk.
bool flushDeathLogs(Game& g);

}  // namespace bh
