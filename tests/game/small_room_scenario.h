// A one-screen room 480 px high with a floor along its bottom, where the
// real player meets an enemy or a trap placed beside it.
#pragma once

#include <string>

#include "game/core/Obj_PlayerDie.h"
#include "game/core/oPlayer.h"
#include "scenario.h"

namespace bh {

inline constexpr double kFloor = 448;          // top of the floor
inline constexpr double kStand = kFloor - 16;  // the player's (and a walker's) y standing on it

class SmallRoomTest : public ScenarioTest {
protected:
    void openSmallRoom(const char* name) {
        makeGame();
        room = openRoom(name, kScreenWidth, 480);
    }
    void floor() { place("oBlock", 0, kFloor, room.width, 32); }
    void settingOnLast(const char* name, SettingValue v) {
        room.objects.back().settings.push_back({name, v});
    }
    oPlayer* spawn(double x, double y = kStand) { return game->create<oPlayer>(x, y); }
    // How the first death so far happened, "" while the player lives.
    std::string death() {
        auto deaths = game->all<Obj_PlayerDie>();
        return deaths.empty() ? "" : deaths.front()->Type;
    }
};

}  // namespace bh
