// The scores room's scoreboard: the round's title and one row a player (the
// character, a bar as long as the player's share of the games won, the
// points), drawn from this machine's LAN entity. Once the series is over,
// Escape or Backspace leaves it: the machine's LAN entity ends, its sockets
// closed (so the others see a departure), and the main menu follows.
#pragma once

#include <array>
#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Multiplayer_LAN_DrawScores : public Entity {
public:
    static constexpr double kTitleY = 40;
    static constexpr double kFirstRowTop = 80, kRowStep = 60;
    static constexpr double kImageX = 60, kImageDown = 20, kImageScale = 3;
    static constexpr double kBarLeft = 120, kBarRight = 500, kBarHeight = 40;
    static constexpr double kLabelX = 220, kLabelDown = 20;
    static constexpr const char* kExitRoom = "Room_Menu";

    // What the board shows, from the host's or the joiner's values.
    struct Board {
        int played = 0, left = 0;
        std::array<std::string, 5> names;  // 1..4; "" : no row
        std::array<int, 5> points{};
        std::array<double, 5> shares{};
    };
    // This machine's board; false when it has no LAN entity.
    bool board(Board& out) const;
    // A share as its bar takes it: within 0..1, anything not a number as 0,
    // so that a bar never runs beyond its background.
    static double barShare(double share);

    void onCreate() override;
    void onKeyPressed(int code) override;
    void onDraw(Draw& d) override;
};

}  // namespace bh
