#include "game/lan/Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server.h"

#include <algorithm>

#include "engine/diagnostics.h"
#include "game/lan/Obj_Multiplayer_LAN_Server.h"
#include "game/lan/lan_minigames.h"
#include "game/lan/lan_players.h"
#include "game/lan/lan_wire.h"

namespace bh {

BH_ROOT_KIND(Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server, "Spr_Multiplayer_Bomb", -20, false);

namespace {
constexpr const char* kBombDeathSound = "S_SpikeDeath";
constexpr size_t kBombFewestPlayers = 2;
}  // namespace

Obj_Multiplayer_LAN_Server* Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::host() const {
    return game().first<Obj_Multiplayer_LAN_Server>();
}

// Only the entity of the player the bomb names: a holder set from outside
// (a room's settings) that names anything else is no holder, and the bomb
// passes on as from one that is gone, rather than blowing up a wall.
Entity* Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::holder() const {
    const int k = lan::playerOfTag(Victim);
    Entity* e = PlayerVictim && k ? game().byId(PlayerVictim) : nullptr;
    return e && e->alive() && lan::playerNumberOf(*e) == k ? e : nullptr;
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::takeHolder(int k) {
    Victim = lan::playerTag(k);
    Entity* e = lan::hostPlayerEntity(game(), k);
    PlayerVictim = e ? e->id : 0;
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::onCreate() {
    Obj_Multiplayer_LAN_Server* h = host();
    // Only the host has bombs; and a bomb among fewer than two players would
    // take the first of an empty list, or blow up a winner.
    if (!h || h->PlayersLeft.size() < kBombFewestPlayers) {
        if (h) reportf(DiagLevel::Info, "lan", "a bomb with %zu players left ends at once", h->PlayersLeft.size());
        destroy();
        return;
    }
    rng().shuffle(h->PlayersLeft);
    takeHolder(lan::playerOfTag(h->PlayersLeft.front()));
    setTimer(kFuseTimer, kFuseFrames);
    CanPass = true;
    CheckKill = false;
    lan::writeBombState(h->sendBuffer, false);
    h->sendToAll();
    keepHolder();
}

bool Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::keepHolder() {
    if (!alive()) return false;
    if (holder()) return true;
    Obj_Multiplayer_LAN_Server* h = host();
    std::vector<int> survivors;
    if (h)
        for (const std::string& tag : h->PlayersLeft) {
            const int k = lan::playerOfTag(tag);
            if (k && tag != Victim && lan::hostPlayerEntity(game(), k)) survivors.push_back(k);
        }
    if (survivors.size() < kBombFewestPlayers) {
        destroy();
        return false;
    }
    takeHolder(rng().choose(survivors));
    return true;
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::followHolder() {
    if (Entity* e = holder()) {
        x = e->x;
        y = e->y;
    }
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::onBeginUpdate() {
    if (!keepHolder()) return;
    followHolder();
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::onUpdate() {
    if (!keepHolder()) return;
    Obj_Multiplayer_LAN_Server* h = host();
    if (!h) {  // the host's LAN entity gone: nobody to tell, nothing to play for
        destroy();
        return;
    }
    if (CanPass) {
        // Every player but the one holding it as the frame began, in turn, 1
        // to 4: of two touching it in the same frame, the later one takes
        // it (and the one it was taken from cannot take it straight back).
        const std::string heldBy = Victim;
        for (int k = 1; k <= 4; ++k) {
            if (lan::playerTag(k) == heldBy) continue;
            Entity* e = lan::hostPlayerEntity(game(), k);
            if (!e || !bbox().overlaps(e->bbox())) continue;
            takeHolder(k);
            setTimer(kPassTimer, kPassFrames);
            CanPass = false;
        }
    }
    followHolder();
    lan::writePosition(h->sendBuffer, lan::kBombPosition, x, y);
    h->sendToAll();
    if (CheckKill && !game().soundPlaying(kFuseSound)) explode();
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::explode() {
    Obj_Multiplayer_LAN_Server* h = host();
    const int k = lan::playerOfTag(Victim);
    // The holder ends here, by the host's decision, and not by its own death
    // (which would report it and sound it a second time).
    if (Entity* e = holder()) {
        lan::scatterBlood(game(), e->xprevious, e->yprevious);
        e->destroy();
    }
    lan::writeByteMessage(h->sendBuffer, lan::kPlayerDied, k);
    h->sendToAll();
    game().playSound(kBombDeathSound, 1, false);
    lan::writeBombState(h->sendBuffer, true);
    h->sendToAll();
    auto& left = h->PlayersLeft;
    left.erase(std::remove(left.begin(), left.end(), Victim), left.end());
    if (left.size() > 1) h->setTimer(Obj_Multiplayer_LAN_Server::kBombTimer, Obj_Multiplayer_LAN_Server::kBombFrames);
    destroy();
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::onTimer(int t) {
    if (t == kFuseTimer) {
        game().playSound(kFuseSound, 1, false);
        setTimer(kKillTimer, kKillFrames);
    } else if (t == kKillTimer) {
        CheckKill = true;
    } else if (t == kPassTimer) {
        CanPass = true;
    }
}

void Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server::fields(FieldList& f) {
    f.add("Victim", Victim);
    f.add("PlayerVictim", PlayerVictim);
    f.add("CanPass", CanPass);
    f.add("CheckKill", CheckKill);
}

}  // namespace bh
