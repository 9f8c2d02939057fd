// An eye's bullet. It waits a frame for its eye to give it a direction and
// a colour, then flies at its colour's speed. It ends on the player (whose
// own contact kills them), on a walker or crawler, a saw, lava or any solid,
// when it leaves the view or the room, and when the player is gone. A blue
// one splits into three fragments where it hits something.
#pragma once

#include <string>

#include "engine/game.h"
#include "game/mechanics/projectile.h"

namespace bh {

class Obj_BulletTurret : public Entity {
public:
    static constexpr int kDust = 25;

    std::string col = "green";  // "green", "red" or "blue"

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override { f.add("col", col); }

private:
    ViewExit view;
    void splitIfBlue();
};

// Saws and lava stop shots like solids do.
void ListenForShotStoppers(Entity& shot);

}  // namespace bh
