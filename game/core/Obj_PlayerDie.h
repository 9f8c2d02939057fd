// The death entity: one per death. It counts the death, plays the sound that
// tells how the player died, and 35 frames later brings a fresh player to
// the respawn marker. It then stays in the room, resting (see Entity::rest).
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_PlayerDie : public Entity {
public:
    static constexpr int kRespawnFrames = 35;

    // "CrushSound", "BurnSound", "FallSound" or "none" (a restart: silent).
    // The death procedure sets it right after creating the entity.
    std::string Type = "none";
    double CanDoType = 1;  // 1 until the sound was played
    // Whether it brings the level player back; a split-screen player comes
    // back its own way and its death brings none.
    bool BringsPlayer = true;

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override;
};

// The sound of a death kind; empty for "none" (and anything unknown).
std::string deathSound(const std::string& type);

}  // namespace bh
