// The award ladders: lifetime jumps and deaths earn eight awards, each a
// Game Jolt trophy, a Google Play achievement and a Steam achievement.
#pragma once

#include <string>

namespace bh {

class Game;
enum class GjStatus;

struct AwardRow {
    const char* ladder;  // "Jump" or "Deads"
    const char* tier;    // "Bronze", "Silver", "Gold", "Platinum"
    double threshold;    // due when the total is greater
    const char* flagKey;
    const char* steamName;
};

// Jumps first, tiers from Bronze to Platinum.
inline constexpr AwardRow kAwardTable[8] = {
    {"Jump", "Bronze", 149, "Trophie_JumpsBronze", "MINI_HOPPING_MAN"},
    {"Jump", "Silver", 449, "Trophie_JumpsSilver", "HOPPING_MAN"},
    {"Jump", "Gold", 1999, "Trophie_JumpsGold", "JUMPING_MAN"},
    {"Jump", "Platinum", 9999, "Trophie_JumpsPlatinum", "SUPER_MEGA_JUMPING_MAN"},
    {"Deads", "Bronze", 49, "Trophie_DeadsBronze", "WE_ALL_HAVE_MISTAKES"},
    {"Deads", "Silver", 249, "Trophie_DeadsSilver", "ITS_SOMETHING_NORMAL"},
    {"Deads", "Gold", 1599, "Trophie_DeadsGold", "YOU_WERE_BORNED_TO_DIE"},
    {"Deads", "Platinum", 7999, "Trophie_DeadsPlatinum", "YOU_ARE_SUICIDE_MAN"},
};

// Awards one row on every service where it is still due. Offline nothing
// happens; any other pair of arguments does nothing.
//
// A Game Jolt trophy's flag is written when the service says it was added:
// a request that failed is tried again at a later check, after 40 frames,
// then twice as long each time up to five minutes, and never more than one
// request per trophy is in flight.
void Scr_Achievement_Send(Game& g, const std::string& ladder, const std::string& tier);

// Hands a Game Jolt answer to the trophy that asked for it; false when it
// was not a trophy's.
bool awardAnswered(Game& g, int handle, GjStatus status);

}  // namespace bh
