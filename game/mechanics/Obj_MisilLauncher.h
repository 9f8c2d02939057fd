// A missile launcher: launches a homing missile when the player comes
// within 160 pixels, at most one every 110 frames.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MisilLauncher : public Entity {
public:
    static constexpr double kRange = 160;  // distance between the boxes
    static constexpr int kReload = 110;

    bool CanCreate = true;  // ready to launch

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override { f.add("CanCreate", CanCreate); }
};

}  // namespace bh
