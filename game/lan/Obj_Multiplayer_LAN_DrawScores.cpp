#include "game/lan/Obj_Multiplayer_LAN_DrawScores.h"

#include <cmath>

#include "engine/draw.h"
#include "engine/input.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_minigames.h"
#include "game/lan/lan_players.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_LAN_DrawScores, "", 0, false);

namespace {
constexpr const char* kScoresFont = "Font_Multiplayer_Intro";
const std::array<Color, 5> kScoreBarColors = {kBlack, Color{0, 255, 0}, Color{0, 255, 255}, Color{255, 255, 0},
                                         Color{255, 0, 0}};
}  // namespace

double Obj_Multiplayer_LAN_DrawScores::barShare(double share) {
    if (!std::isfinite(share) || share < 0) return 0;
    return share > 1 ? 1 : share;
}

bool Obj_Multiplayer_LAN_DrawScores::board(Board& out) const {
    if (auto* host = game().first<Obj_Multiplayer_LAN_Server>()) {
        out.played = host->NumberOfGamesPlayed;
        out.left = host->NumberOfGamesLeft;
        for (int k = 1; k <= 4; ++k) {
            const auto i = static_cast<size_t>(k);
            out.names[i] = k == 1 ? host->name : host->slot(k).chr;
            out.points[i] = host->points[i];
            out.shares[i] = host->shares[i];
        }
        // The host's own row stands even before its name is read.
        if (out.names[1].empty()) out.names[1] = "Tobo";
        return true;
    }
    Entity* joiner = lan::joinerEntity(game());
    if (!joiner) return false;
    out.played = static_cast<int>(lan::numberField(*joiner, "NumberOfGamesPlayed"));
    out.left = static_cast<int>(lan::numberField(*joiner, "NumberOfGamesLeft"));
    for (int k = 1; k <= 4; ++k) {
        const auto i = static_cast<size_t>(k);
        const std::string n = std::to_string(k);
        out.names[i] = lan::textField(*joiner, "Player" + n + "Name");
        out.points[i] = static_cast<int>(lan::numberField(*joiner, "PointsP" + n));
        out.shares[i] = lan::numberField(*joiner, "ValToDrawP" + n);
    }
    return true;
}

void Obj_Multiplayer_LAN_DrawScores::onCreate() { listenKeys(); }

// The series has no way out of its own once its last game is played:
// Escape or Backspace on the finished board ends this machine's part in it.
void Obj_Multiplayer_LAN_DrawScores::onKeyPressed(int code) {
    if (code != key::Escape && code != key::Backspace) return;
    Board b;
    if (!board(b) || b.left != 0) return;
    Entity* lanEntity = game().first<Obj_Multiplayer_LAN_Server>();
    if (!lanEntity) lanEntity = lan::joinerEntity(game());
    // The LAN entity lets go of its sockets as at the end of the program,
    // then goes; the main menu starts as after any game.
    lanEntity->onGameEnd();
    lanEntity->destroy();
    game().gotoRoom(kExitRoom);
}

void Obj_Multiplayer_LAN_DrawScores::onDraw(Draw& d) {
    Board b;
    if (!board(b)) return;
    d.setFont(kScoresFont);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.setColor(kBlack);
    d.text(game().room().width / 2.0, kTitleY, "ROUND " + std::to_string(b.played) + " RESULTS");
    for (int k = 1; k <= 4; ++k) {
        const auto i = static_cast<size_t>(k);
        if (b.names[i].empty()) continue;
        const double top = kFirstRowTop + kRowStep * (k - 1);
        d.sprite("sPlayerIdle_" + b.names[i], 0, kImageX, top + kImageDown, kImageScale, kImageScale);
        d.setColor(kWhite);
        d.rect(kBarLeft, top, kBarRight, top + kBarHeight);
        d.setColor(kScoreBarColors[i]);
        d.rect(kBarLeft, top, kBarLeft + (kBarRight - kBarLeft) * barShare(b.shares[i]), top + kBarHeight);
        d.setColor(kBlack);
        d.text(kLabelX, top + kLabelDown, "P" + std::to_string(k) + " POINTS: " + std::to_string(b.points[i]));
    }
}

}  // namespace bh
