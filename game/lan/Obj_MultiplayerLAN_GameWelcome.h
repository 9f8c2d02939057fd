// The card that opens every LAN game room on every machine: it stands for
// 60 frames, fills the host's survivors, fades out over 25 frames and then
// starts the countdown to the game.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_MultiplayerLAN_GameWelcome : public Entity {
public:
    static constexpr int kStandTimer = 0, kStandFrames = 60;
    static constexpr double kFadeStep = 0.04, kGone = 0.002;
    bool Fade = false;
    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void fields(FieldList& f) override;
};

}  // namespace bh
