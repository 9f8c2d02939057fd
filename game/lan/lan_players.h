// The LAN players: what a machine's own character needs from its machine's
// LAN entity (the host's or the joiner's), what each placeholder of a game
// room becomes on this machine, the rules of an own character and its death.
#pragma once

#include <string>

#include "engine/game.h"
#include "game/base/PlayerBody.h"
#include "game/lan/lan_wire.h"

namespace bh {

// What a placeholder Obj_MultiplayerLAN_Player<k>_Client becomes when the
// game room starts.
enum class PlaceholderFate { Own, Puppet, Removed };
const char* fateName(PlaceholderFate f);

// The machine's LAN entity as its players see it. The host entity and the
// joiner entity are the two machines.
class LanMachine {
public:
    virtual ~LanMachine() = default;
    // GameStart: the running game lets the own character move and jump.
    virtual bool gameRunning() const = 0;
    // What placeholder k (1..4) becomes on this machine.
    virtual PlaceholderFate placeholderFate(int k) const = 0;
    // The own character's state at the end of its update: HostState to every
    // joiner, or PlayerState to the host.
    virtual void sendOwnState(const lan::PlayerStateFields& s) = 0;
    // The own character died: on the host PlayerDied 1 to every joiner and
    // "Player1" out of the survivors; on a joiner DeathReport to the host.
    virtual void ownCharacterDied() = 0;
};
// The host or joiner entity of this world, if it has one.
LanMachine* lanMachine(Game& g);

namespace lan {

inline constexpr int kBloodDrops = 30;
// The LAN entities' drawing: the font, the lobby's idle images, the
// countdown texts.
inline constexpr const char* kLanFont = "Font_Multiplayer_Intro";
inline constexpr double kLobbyIdleScale = 6;
inline constexpr double kNextGameTextY = 340;
// A countdown's seconds as drawn: frames / 30, rounded.
std::string countdownSeconds(int frames);
// The lobby marker Obj_Menu_Multiplayer_LAN_Lobby_CharacterShow<k> (1..4).
KindId lobbyMarkerKind(int k);
// Only the facing of a received scale travels: -1 or 1.
inline double facingSign(double v) { return v < 0 ? -1 : 1; }
inline constexpr double kBloodSpread = 12;  // pixels either way in x and y

// The placeholder (puppet) kind and the own-character kind of player k (1..4).
KindId puppetKindOf(int k);
KindId ownKindOf(int k);
// The player number of a LAN placeholder, puppet or own character; 0 for any other.
int playerNumberOf(const Entity& e);

// What the host makes of placeholder k: its own character for 1; a puppet
// while slot k holds a joiner; removed otherwise. Who is there decides, not
// a count: with players 2 and 3 connected and 2 gone, 3 is still a puppet.
PlaceholderFate hostFate(int k, bool slotOccupied);
// What a joiner makes of placeholder k: its own character when k is its
// number; the host's puppet for 1; a puppet while the last roster names a
// character for k; removed otherwise.
PlaceholderFate joinerFate(int k, int ownNumber, const std::string& rosterName);

// Resolves a placeholder at its creation: replaced by the own character at
// its place, kept as a puppet, or ended.
void resolvePlaceholder(Entity& placeholder);

// 30 drops of blood around (x, y), each up to 12 pixels off in x and y.
void scatterBlood(Game& g, double x, double y);
// A puppet's end by a death: its blood at its previous position, and it ends.
void burstPuppet(Entity& puppet);

// A puppet takes a player's received state: place, image (a player image
// checked when it came in), frame within the image's frames, scales.
void showState(Entity& puppet, double x, double y, const std::string& sprite, double frame, double xscale,
               double yscale);

// Player k's (1..4) stored state in the trace, under the names both LAN
// entities give it: XPk, YPk, SpriteIndexPk, ImageIndexPk, XScalePk, YScalePk.
template <class State>
void addStateFields(FieldList& f, int k, State& s) {
    static const char* const kNames[4][6] = {
        {"XP1", "YP1", "SpriteIndexP1", "ImageIndexP1", "XScaleP1", "YScaleP1"},
        {"XP2", "YP2", "SpriteIndexP2", "ImageIndexP2", "XScaleP2", "YScaleP2"},
        {"XP3", "YP3", "SpriteIndexP3", "ImageIndexP3", "XScaleP3", "YScaleP3"},
        {"XP4", "YP4", "SpriteIndexP4", "ImageIndexP4", "XScaleP4", "YScaleP4"},
    };
    const char* const* n = kNames[k - 1];
    f.add(n[0], s.x);
    f.add(n[1], s.y);
    f.add(n[2], s.sprite);
    f.add(n[3], s.frame);
    f.add(n[4], s.xscale);
    f.add(n[5], s.yscale);
}

// Player k's points and share of the series, as PointsPk and ValToDrawPk.
template <class Points, class Share>
void addScoreFields(FieldList& f, int k, Points& points, Share& share) {
    static const char* const kPoints[] = {"", "PointsP1", "PointsP2", "PointsP3", "PointsP4"};
    static const char* const kShares[] = {"", "ValToDrawP1", "ValToDrawP2", "ValToDrawP3", "ValToDrawP4"};
    f.add(kPoints[k], points);
    f.add(kShares[k], share);
}

}  // namespace lan

// The rules of a LAN own character: walls are plain blocks, zones have no
// effect, no suspension, no light, no restart key, input only while the
// game runs, its state reported after every update, and the LAN death for
// every cause.
const PlayerProfile& lanCharacterProfile();
// The LAN death: blood, S_SpikeDeath, the machine told, the commentator,
// and the character ends until the next game. The same for every cause.
void LanDeath(PlayerBody& p, Death how);

// The steps every own character adds to the body: at creation it listens to
// the boulder (the host's boulder or a joiner's boulder puppet); a touch of
// it is a LAN death; its drawing puts Spr_You above it.
void listenToBoulders(PlayerBody& p);
bool touchedBoulder(PlayerBody& p, const Entity& other);
void drawYouMarker(PlayerBody& p, Draw& d);

}  // namespace bh
