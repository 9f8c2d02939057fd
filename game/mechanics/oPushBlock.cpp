#include "game/mechanics/oPushBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/base/Obj_EnemyParent.h"
#include "game/base/PlayerBody.h"
#include "game/base/oParticle.h"
#include "game/base/pixel_mover.h"
#include "game/fx/Obj_ParticleBox.h"
#include "game/mechanics/Obj_Lava.h"
#include "game/mechanics/Obj_LavaUP.h"
#include "game/mechanics/Obj_Sierra.h"
#include "game/mechanics/placed_settings.h"

namespace bh {

BH_KIND(oPushBlock, oParSolid, "sPushBlock", 0, false);
BH_PLACED_LIMIT(oPushBlock, kMostMoversOfAKind);
BH_PUSHABLE(oPushBlock);

namespace {
constexpr double kGravity = 0.5, kMaxFall = 16, kGroundFriction = 0.66, kAirFriction = 0.1;
constexpr int kSawPieces = 10, kLavaSparks = 25;

}  // namespace

bool PlaceMeetingException(const Entity& self, double x, double y, KindId kind, const Entity* excluded) {
    std::vector<Entity*> hits;
    self.game().meetingAll(self.bboxAt(x, y), kind, &self, hits);
    return std::any_of(hits.begin(), hits.end(), [&](Entity* e) { return e != excluded; });
}

void oPushBlock::onCreate() {
    listenCollisions(kindOf<Obj_Sierra>());
    listenCollisions(kindOf<Obj_LavaUP>());
    listenCollisions(kindOf<Obj_Lava>());
}

// A block the room gives no Type, or a Type that is neither 0 nor 1, says
// so once and is a small block.
void oPushBlock::onPlaced(const PlacedObject& placed) {
    if (!hasSetting(placed, "Type")) {
        reportSettingFault(*this, placed, "lacks Type; it is a small block");
    } else if (Type != 0 && Type != 1) {
        char what[96];
        std::snprintf(what, sizeof what, "Type %g is none of 0, 1; it is a small block", Type);
        reportSettingFault(*this, placed, what);
    } else {
        return;
    }
    Type = 0;
}

// A saw cuts the block to pieces (the saw breaks too, in its own handler);
// lava burns it. The pieces fly up in a fan from along its bottom edge.
void oPushBlock::onCollision(Entity& other) {
    const Box& b = bbox();
    double left = b.left, right = b.right, bottom = b.bottom;
    auto fanUp = [&] { return 90 + rng().range(-45, 45); };
    if (other.isA(kindOf<Obj_Sierra>())) {
        for (int i = 0; i < kSawPieces; ++i)
            create<Obj_ParticleBox>(rng().range(left, right), bottom)->setDirection(fanUp());
    } else {
        for (int i = 0; i < kLavaSparks; ++i) createDust(game(), rng().range(left, right), bottom, fanUp());
    }
    destroy();
}

// The image, and with it the size, comes first: a large block must fall
// and slide at its own size from its first frame, when the room has just
// given it its Type.
void oPushBlock::onUpdate() {
    setSprite(Type == 1 ? "sPushBlockLarge" : "sPushBlock");
    bool grounded = OnGround(*this);
    if (!grounded) v = std::min(v + kGravity, kMaxFall);
    h = Approach(h, 0, grounded ? kGroundFriction : kAirFriction);
    moveVertically();
    if (!alive()) return;
    // A block standing on another block rides along with it.
    if (auto* below = dynamic_cast<oPushBlock*>(instancePlace(x, y + 1, kindOf<oPushBlock>()))) h = below->h;
    moveHorizontally();
    const Box& b = bbox();
    const Room& r = game().room();
    if (b.right < 0 || b.left > r.width || b.bottom < 0 || b.top > r.height) destroy();
}

void oPushBlock::carryPlayer(PlayerBody& p, double s) {
    bool rider = p.bboxAt(p.x, p.y + 1).overlaps(bbox());
    if (rider && !PlaceMeetingException(p, p.x, p.y + s, solidKind(), this)) p.y += s;
    else if (!rider && s > 0 && p.bboxAt(p.x, p.y - 1).overlaps(bbox())) p.y += s;
}

// Every started pixel is a step. The player riding on top goes along; a
// player underneath a falling block is pressed down, into the floor if there
// is one, where the overlap with the floor crushes it. A rising block leaves
// a player below it where it is. Between a death and the respawn there is no
// player to move.
void oPushBlock::moveVertically() {
    double s = Sign(v);
    PixelSteps how{solidKind()};
    how.beforeStep = [this, s] {
        for (PlayerBody* p : allPlayers(game())) carryPlayer(*p, s);
    };
    how.blocked = [this] { v = 0; };
    MovePixels(*this, 0, s, std::ceil(std::fabs(v)), how);
}

void oPushBlock::moveHorizontally() {
    double s = Sign(h);
    KindId enemies = kindOf<Obj_EnemyParent>();
    PixelSteps how{solidKind()};
    how.followSteps = true;
    how.alsoBlocked = [this, enemies](double nx, double ny) { return placeMeeting(nx, ny, enemies); };
    // A row of blocks moves at the player's speed; with no player about
    // (between a death and the respawn) the row just stops.
    how.blocked = [this, s] {
        auto* next = dynamic_cast<oPushBlock*>(instancePlace(x + s, y, kindOf<oPushBlock>()));
        PlayerBody* p = nearestPlayer(*this);
        if (next && p) next->h = p->h;
        else h = 0;
    };
    MovePixels(*this, s, 0, std::ceil(std::fabs(h)), how);
}

}  // namespace bh
