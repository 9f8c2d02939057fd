// SuicideSquad's bomb, on the host only. The host makes one when its
// countdown ends and another 45 frames after each explosion while two or
// more players are left. It goes to a survivor at random and sits on its
// holder; another player who touches it takes it (then it stays 30 frames
// before it can pass again). Its fuse burns 90 frames, then its sound plays,
// and once that is over (100 frames at least) it blows up whoever holds it.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Multiplayer_LAN_Server;

class Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server : public Entity {
public:
    static constexpr int kFuseTimer = 0, kPassTimer = 1, kKillTimer = 2;
    static constexpr int kFuseFrames = 90, kPassFrames = 30, kKillFrames = 10;
    static constexpr const char* kFuseSound = "S_Multiplayer_Bomb";

    std::string Victim;    // "Player1".."Player4"
    int PlayerVictim = 0;  // the holder's entity (its id); 0: none
    bool CanPass = true;
    bool CheckKill = false;

    void onCreate() override;
    void onBeginUpdate() override;
    void onUpdate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override;

private:
    Obj_Multiplayer_LAN_Server* host() const;
    void takeHolder(int k);
    // The holder's entity, if it is still there.
    Entity* holder() const;
    // A holder whose entity is gone (it died otherwise, or left) cannot keep
    // the bomb: it goes at once to a survivor at random, its fuse burning on.
    // With fewer than two survivors there is nobody to pass it to and no
    // game left to play: the bomb ends without exploding. False when it ended.
    bool keepHolder();
    void followHolder();
    void explode();
};

}  // namespace bh
