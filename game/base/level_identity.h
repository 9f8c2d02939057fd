// What a room says of itself as a level, in its map properties: `chapter`
// and `level` (whole numbers) and `gold_time` (seconds). The campaign's rooms
// need none of them (their names and the gold-time table say it); levels
// made in the editor carry them.
#pragma once

#include <optional>

#include "engine/game.h"

namespace bh {

inline constexpr int kMaxChapter = 8, kMaxLevel = 10;
inline constexpr double kMaxGoldTime = 24 * 3600;  // seconds

struct LevelIdentity {
    std::optional<int> chapter, level;  // 1..kMaxChapter, 1..kMaxLevel
    std::optional<double> goldTime;     // seconds, above 0 and at most kMaxGoldTime
};

// The room's own identity. A property of the wrong type or out of its range
// is left out, with a diagnostic naming the room when `report` is set.
LevelIdentity levelIdentityOf(const Room& room, bool report);

}  // namespace bh
