// A push block: a solid crate that falls, slides when the player walks into
// it, rides on other push blocks and crushes the player when it lands on it.
#pragma once

#include "game/base/oParSolid.h"
#include "game/base/pushable.h"

namespace bh {

class PlayerBody;

class oPushBlock : public oParSolid, public Pushable {
public:
    double h = 0, v = 0;  // speeds, positive right and down
    double Type = 0;      // 0 the small block, 1 the large one (a room setting)
    void shove(double speed) override { h = speed; }
    void onCreate() override;
    void onPlaced(const PlacedObject& placed) override;
    void onUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override {
        f.add("h", h, setting_range::kSpeed);
        f.add("v", v, setting_range::kSpeed);
        f.add("Type", Type, setting_range::kUnit);
    }

private:
    void carryPlayer(PlayerBody& p, double s);
    void moveVertically();
    void moveHorizontally();
};

// True when `self`, placed at (x, y), would overlap an entity of `kind`
// other than `excluded`.
bool PlaceMeetingException(const Entity& self, double x, double y, KindId kind, const Entity* excluded);

}  // namespace bh
