#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server.h"

#include <algorithm>
#include <cmath>

#include "engine/maths.h"
#include "game/base/oParSolid.h"
#include "game/lan/Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server, "Spr_Multiplayer_Boulder", -10, false);

namespace {
constexpr double kBoulderMinStep = 1;  // a boulder without an image still moves in whole pixels
}

double Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::moveDirection() const {
    return pointDirection(0, 0, moveX, moveY);
}

void Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::launch(double direction, double speed) {
    moveSpeed = speed;
    moveX = lengthdirX(speed, direction);
    moveY = lengthdirY(speed, direction);
}

void Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::onCreate() {
    // A joiner has no host entity: the puppet stands in for the boulder.
    if (!game().exists(kindOf<Obj_Multiplayer_LAN_Server>())) {
        game().create<Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client>(x, y);
        destroy();
        return;
    }
    CanChoose = true;
}

void Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::onUpdate() {
    auto* host = game().first<Obj_Multiplayer_LAN_Server>();
    if (CanChoose && host && host->GameStart) {
        const std::vector<double> choices(kStartDirections.begin(), kStartDirections.end());
        launch(rng().choose(choices), kStartSpeed);
        setTimer(kSpeedTimer, kSpeedUpFrames);
        CanChoose = false;
    }
    moveStepped();
}

void Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::onTimer(int t) {
    if (t != kSpeedTimer) return;
    // Faster without a cap; the direction stays.
    const double faster = moveSpeed + kSpeedUp;
    if (moveSpeed > 0) {
        moveX *= faster / moveSpeed;
        moveY *= faster / moveSpeed;
    }
    moveSpeed = faster;
    setTimer(kSpeedTimer, kSpeedUpFrames);
}

void Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::moveStepped() {
    const double length = std::hypot(moveX, moveY);
    if (length <= 0 || !std::isfinite(length)) return;
    const Box& b = bbox();
    const double halfSize = std::max(kBoulderMinStep, std::min(b.right - b.left, b.bottom - b.top) / 2);
    const int steps = static_cast<int>(std::ceil(length / halfSize));
    const KindId solid = solidKind();
    // A boulder placed overlapping a solid (or outside the room) moves on
    // unhindered until it is out, rather than shaking where it stands.
    const bool stuck = placeMeeting(x, y, solid);
    // The room's edges count as walls too: the arenas' pits have no floor,
    // and a boulder that left through one would fly on for ever, beyond
    // what its position message can carry.
    const Room& room = game().room();
    auto blocked = [&](double px, double py) {
        const Box nb = bboxAt(px, py);
        const bool outside = nb.left < 0 || nb.top < 0 || nb.right > room.width || nb.bottom > room.height;
        const Box now = bbox();
        const bool wasOutside = now.left < 0 || now.top < 0 || now.right > room.width || now.bottom > room.height;
        return (!stuck && placeMeeting(px, py, solid)) || (outside && !wasOutside);
    };
    for (int i = 0; i < steps; ++i) {
        const double sx = moveX / steps, sy = moveY / steps;
        if (!blocked(x + sx, y + sy)) {
            x += sx;
            y += sy;
            continue;
        }
        // Reverse what leads into the solid: across, down, or (a corner met
        // head on, neither alone) both.
        const bool across = blocked(x + sx, y);
        const bool down = blocked(x, y + sy);
        if (across || !down) moveX = -moveX;
        if (down || !across) moveY = -moveY;
    }
}

void Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server::fields(FieldList& f) {
    f.add("CanChoose", CanChoose);
    f.add("moveX", moveX, setting_range::kSpeed);
    f.add("moveY", moveY, setting_range::kSpeed);
    f.add("moveSpeed", moveSpeed, setting_range::kSpeed);
}

}  // namespace bh
