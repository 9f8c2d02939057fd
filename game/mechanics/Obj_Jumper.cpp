#include "game/mechanics/Obj_Jumper.h"

#include <algorithm>
#include <cmath>

#include "game/base/PlayerBody.h"
#include "game/base/globals.h"

namespace bh {

BH_ROOT_KIND(Obj_Jumper, "Spr_Jumper", 0, false);

namespace {
constexpr double kExtraLift = 2;  // pixels per frame above the player's own jump
constexpr Color kRim{29, 90, 80};
constexpr double kRimAlpha = 0.8;
}  // namespace

void Obj_Jumper::onCreate() { listenCollisions(kindOf<PlayerBody>()); }

// The pad acts in the contact phase, after every update: when the player
// jumps off the ground inside the pad in the same frame, the pad's launch is
// the one that holds, whichever of the two was made first. Both the press
// and the release launch, and each launch is a counted jump.
void Obj_Jumper::onCollision(Entity& other) {
    auto* p = dynamic_cast<PlayerBody*>(&other);
    if (!p || !p->alive()) return;
    if (!input().pressed(key::Space) && !input().released(key::Space)) return;
    p->v = -(p->jumpHeight + kExtraLift);
    p->state = PlayerBody::JUMP;
    CountJump(game());
}

// A tall or wide pad repeats its picture instead of stretching it, inside
// a thin rim.
void Obj_Jumper::onDraw(Draw& d) {
    if (sprite == kNoSprite) return;
    const SpriteInfo& tile = game().assets.info(sprite);
    const Box& b = bbox();
    double w = b.right - b.left, h = b.bottom - b.top;
    int across = std::max(1, (int)std::lround(w / tile.width));
    int down = std::max(1, (int)std::lround(h / tile.height));
    double cellW = w / across, cellH = h / down;
    for (int row = 0; row < down; ++row)
        for (int col = 0; col < across; ++col)
            d.sprite(sprite, 0, b.left + col * cellW, b.top + row * cellH, cellW / tile.width,
                     cellH / tile.height, 0, kWhite, imageAlpha);
    Color color = d.currentColor();
    double alpha = d.currentAlpha();
    d.setColor(kRim);
    d.setAlpha(kRimAlpha * imageAlpha);
    d.rect(b.left, b.top, b.right - 1, b.bottom - 1, true);
    d.setColor(color);
    d.setAlpha(alpha);
}

}  // namespace bh
