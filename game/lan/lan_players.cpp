#include "game/lan/lan_players.h"

#include <array>
#include <cmath>

#include "game/core/gamepad.h"
#include "game/core/oCamera.h"
#include "game/fx/oBlood.h"
#include "game/lan/lan_names.h"

namespace bh {

namespace {

constexpr double kYouAbove = 24;  // the marker's place above the character's origin
constexpr const char* kYouImage = "Spr_You";
constexpr const char* kLanDeathSound = "S_SpikeDeath";
constexpr const char* kCommentator = "Obj_Multiplayer_Comentarista_Dead";

const std::array<KindId, 5>& puppetKinds() {
    static const std::array<KindId, 5> kinds = {
        kNoKind, lan::kindByName("Obj_MultiplayerLAN_Player1_Client"),
        lan::kindByName("Obj_MultiplayerLAN_Player2_Client"), lan::kindByName("Obj_MultiplayerLAN_Player3_Client"),
        lan::kindByName("Obj_MultiplayerLAN_Player4_Client")};
    return kinds;
}

const std::array<KindId, 5>& ownKinds() {
    static const std::array<KindId, 5> kinds = {
        kNoKind, lan::kindByName("Obj_MultiplayerLAN_Player1_Server"),
        lan::kindByName("Obj_MultiplayerLAN_Player2_Server"), lan::kindByName("Obj_MultiplayerLAN_Player3_Server"),
        lan::kindByName("Obj_MultiplayerLAN_Player4_Server")};
    return kinds;
}

// The boulder of the host and the boulder puppet of a joiner.
const std::array<KindId, 2>& boulderKinds() {
    static const std::array<KindId, 2> kinds = {lan::kindByName("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server"),
                                                lan::kindByName("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client")};
    return kinds;
}

bool lanInputOpen(const PlayerBody& p) {
    LanMachine* m = lanMachine(p.game());
    return m && m->gameRunning();
}

// The state as it travels: the image its last drawing chose, its facing
// times its horizontal image scale, and its vertical image scale.
void reportState(PlayerBody& p) {
    LanMachine* m = lanMachine(p.game());
    if (!m) return;
    lan::PlayerStateFields s;
    s.x = lan::toS16(p.x);
    s.y = lan::toS16(p.y);
    s.sprite = p.sprite == kNoSprite ? std::string("sPlayerIdle_Tobo") : p.game().assets.info(p.sprite).name;
    s.frame = lan::toS8(std::floor(p.frame));
    s.xscale = lan::toS8(p.facing * p.imageXscale);
    s.yscale = lan::toS8(p.imageYscale);
    m->sendOwnState(s);
}

void followWithCamera(PlayerBody& p) {
    if (oCamera* camera = p.game().first<oCamera>()) camera->follow(p);
}

}  // namespace

const char* fateName(PlaceholderFate f) {
    switch (f) {
        case PlaceholderFate::Own: return "own";
        case PlaceholderFate::Puppet: return "puppet";
        case PlaceholderFate::Removed: return "removed";
    }
    return "?";
}

LanMachine* lanMachine(Game& g) {
    static const KindId host = lan::kindByName("Obj_Multiplayer_LAN_Server");
    static const KindId joiner = lan::kindByName("Obj_Multiplayer_LAN_Client");
    for (KindId k : {host, joiner})
        if (k != kNoKind)
            if (auto* m = dynamic_cast<LanMachine*>(g.first(k))) return m;
    return nullptr;
}

namespace lan {

std::string countdownSeconds(int frames) { return std::to_string((int)std::lround(frames / 30.0)); }

KindId lobbyMarkerKind(int k) {
    static const std::array<KindId, 5> kinds = {kNoKind, lan::kindByName("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow1"),
                                                lan::kindByName("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow2"),
                                                lan::kindByName("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow3"),
                                                lan::kindByName("Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow4")};
    return k >= 1 && k <= 4 ? kinds[static_cast<size_t>(k)] : kNoKind;
}

KindId puppetKindOf(int k) { return k >= 1 && k <= 4 ? puppetKinds()[static_cast<size_t>(k)] : kNoKind; }
KindId ownKindOf(int k) { return k >= 1 && k <= 4 ? ownKinds()[static_cast<size_t>(k)] : kNoKind; }

int playerNumberOf(const Entity& e) {
    for (int k = 1; k <= 4; ++k)
        if (e.kind == puppetKindOf(k) || e.kind == ownKindOf(k)) return k;
    return 0;
}

PlaceholderFate hostFate(int k, bool slotOccupied) {
    if (k == 1) return PlaceholderFate::Own;
    return slotOccupied ? PlaceholderFate::Puppet : PlaceholderFate::Removed;
}

PlaceholderFate joinerFate(int k, int ownNumber, const std::string& rosterName) {
    if (k == ownNumber) return PlaceholderFate::Own;
    if (k == 1 || !rosterName.empty()) return PlaceholderFate::Puppet;
    return PlaceholderFate::Removed;
}

void resolvePlaceholder(Entity& placeholder) {
    const int k = playerNumberOf(placeholder);
    LanMachine* m = lanMachine(placeholder.game());
    // Without a LAN entity (a room tried on its own) every placeholder
    // stays as it was placed.
    const PlaceholderFate f = m ? m->placeholderFate(k) : PlaceholderFate::Puppet;
    if (f == PlaceholderFate::Puppet) return;
    if (f == PlaceholderFate::Own && ownKindOf(k) != kNoKind)
        placeholder.game().create(ownKindOf(k), placeholder.x, placeholder.y);
    placeholder.destroy();
}

void scatterBlood(Game& g, double x, double y) {
    Rng& r = g.rng;
    for (int i = 0; i < kBloodDrops; ++i)
        g.create<oBlood>(x + r.range(-kBloodSpread, kBloodSpread), y + r.range(-kBloodSpread, kBloodSpread));
}

void burstPuppet(Entity& puppet) {
    if (!puppet.alive()) return;
    scatterBlood(puppet.game(), puppet.xprevious, puppet.yprevious);
    puppet.destroy();
}

void showState(Entity& p, double x, double y, const std::string& sprite, double frame, double xscale,
               double yscale) {
    p.x = x;
    p.y = y;
    p.setSprite(p.game().assets.findSprite(sprite));
    const int frames = std::max(1, p.frameCount());
    p.setFrame(std::fmod(std::fmod(frame, frames) + frames, frames));
    p.imageXscale = xscale;
    p.imageYscale = yscale;
}

}  // namespace lan

const PlayerProfile& lanCharacterProfile() {
    static const PlayerProfile lan = [] {
        PlayerProfile p;
        p.walls = WallContact::Blocks;
        p.zones = false;
        p.suspension = Suspension::Off;
        // Pushed into a solid, or on the spikes; falling out of the room
        // and the boulder (listenToBoulders) die the same way.
        p.contacts = {
            {Touchable::Solid, Contact::CrushDeath},
            {Touchable::Spikes, Contact::CrushDeath},
        };
        p.restartKey = 0;
        p.inputOpen = lanInputOpen;
        p.chooseImages = Scr_PlayerInitalizeSprites;
        p.light = false;
        p.placed = [](PlayerBody& b) { placeCameraForPlayer(b); };
        p.moved = followWithCamera;
        p.endOfUpdate = reportState;
        p.die = LanDeath;
        return p;
    }();
    return lan;
}

void LanDeath(PlayerBody& p, Death) {
    Game& g = p.game();
    lan::scatterBlood(g, p.xprevious, p.yprevious);
    g.playSound(kLanDeathSound, 1, false);
    if (LanMachine* m = lanMachine(g)) m->ownCharacterDied();
    g.createByName(kCommentator, p.x, p.y);
    p.destroy();
}

void listenToBoulders(PlayerBody& p) {
    for (KindId k : boulderKinds())
        if (k != kNoKind) p.listenCollisions(k);
}

bool touchedBoulder(PlayerBody& p, const Entity& other) {
    if (!p.alive()) return false;
    for (KindId k : boulderKinds())
        if (k != kNoKind && Kinds::registry().isA(other.kind, k)) {
            KillPlayer(p, Death::Crush);
            return true;
        }
    return false;
}

void drawYouMarker(PlayerBody& p, Draw& d) { d.sprite(kYouImage, 0, p.x, p.y - kYouAbove); }

}  // namespace bh
