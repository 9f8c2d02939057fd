#include "game/lan/Obj_MultiplayerLAN_GameWelcome.h"

#include "game/lan/Obj_Multiplayer_LAN_Client.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_names.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_GameWelcome, "Spr_LAN_Welcome", -200, false);

void Obj_MultiplayerLAN_GameWelcome::onCreate() {
    animSpeed = 0;
    Fade = false;
    setTimer(kStandTimer, kStandFrames);
    // The bomb puppet starts off screen until the host's bomb is there.
    static const KindId bombPuppet = lan::kindByName("Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client");
    if (auto* joiner = game().first<Obj_Multiplayer_LAN_Client>())
        if (bombPuppet != kNoKind && game().exists(bombPuppet)) joiner->BombX = joiner->BombY = -100;
}

void Obj_MultiplayerLAN_GameWelcome::onTimer(int t) {
    if (t != kStandTimer) return;
    Fade = true;
    auto* host = game().first<Obj_Multiplayer_LAN_Server>();
    if (!host) return;
    host->PlayersLeft.clear();
    // The host's own player counts only while it lives: one that died in the
    // room's first 60 frames must not come back among the survivors.
    static const KindId hostPlayer = lan::kindByName("Obj_MultiplayerLAN_Player1_Server");
    if (hostPlayer != kNoKind && game().exists(hostPlayer)) host->PlayersLeft.push_back("Player1");
    static const KindId puppets[] = {lan::kindByName("Obj_MultiplayerLAN_Player2_Client"),
                                     lan::kindByName("Obj_MultiplayerLAN_Player3_Client"),
                                     lan::kindByName("Obj_MultiplayerLAN_Player4_Client")};
    for (int k = 2; k <= 4; ++k)
        if (puppets[k - 2] != kNoKind && game().exists(puppets[k - 2]))
            host->PlayersLeft.push_back("Player" + std::to_string(k));
}

void Obj_MultiplayerLAN_GameWelcome::onUpdate() {
    if (!Fade) return;
    imageAlpha -= kFadeStep;
    if (imageAlpha >= kGone) return;
    if (auto* host = game().first<Obj_Multiplayer_LAN_Server>())
        host->setTimer(Obj_Multiplayer_LAN_Server::kStartTimer, Obj_Multiplayer_LAN_Server::kStartFrames);
    if (auto* joiner = game().first<Obj_Multiplayer_LAN_Client>())
        joiner->setTimer(Obj_Multiplayer_LAN_Client::kStartTimer, Obj_Multiplayer_LAN_Server::kStartFrames);
    destroy();
}

void Obj_MultiplayerLAN_GameWelcome::fields(FieldList& f) { f.add("Fade", Fade); }

}  // namespace bh
