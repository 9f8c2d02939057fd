// The one player body. Every player kind (the level player, and the
// split-screen, LAN and story players to come) runs, brakes, jumps, cuts a
// jump short, clings to and jumps off walls, follows one-pixel steps, squashes
// on landing, throws dust, hops with a sound and feeds its scarf with this
// body; what differs between them is a profile of rules (which walls it
// clings to, zones, suspension, what kills it on contact, the restart key, an
// input gate, the fall line, its images, its top speed, a left bound, whether
// its jumps count, its light and a hook at the end of its update).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/game.h"
#include "game/base/oParLight.h"
#include "game/base/trail.h"

namespace bh {

// How a player moves with no zone around it. A slow or boost zone scales
// every one of these (see PlayerBody::setConstants).
struct PlayerTuning {
    double groundAccel = 1, groundFric = 2, airAccel = 0.75, airFric = 0.1;
    double maxH = 5.5, maxV = 9, jumpHeight = 7;
    double gravRise = 0.5, gravFall = 0.5, gravSlide = 0.25;
};
inline constexpr PlayerTuning kPlayerTuning{};
inline constexpr int kPlayerClingTime = 4;  // frames held on a wall; never rescaled

// What a player means to do this frame.
struct PlayerIntent {
    bool left = false, right = false;
    bool jump = false;          // pressed this frame
    bool jumpReleased = false;  // released this frame
};

// How a player dies. Every death, whatever starts it, goes through
// KillPlayer, which hands it to the player's own profile.
// BossCrush is a crush death with less blood: a boss's shot.
enum class Death { Crush, Burn, Fall, Restart, BossCrush };

// The things a player can touch, as the kinds name themselves with
// BH_TOUCHABLE. A profile says what each does to its player.
enum class Touchable {
    Solid,           // a solid moved into the player, or the player pushed into one
    Spikes,          // static spikes
    Saw,             // saws
    EmergingSpikes,  // spikes that come out of the floor
    TurretBullet,    // a laser turret's bullet
    Lava,            // lava pools and rising lava
    Flame,           // a flame thrower's flame
    LaserTip,        // the burning tip of a laser beam
    BossLaser,       // the first boss's laser shot
    Teleporter,      // a teleporter target
};

// What touching something does to a player.
enum class Contact { Nothing, CrushDeath, BurnDeath, BreakScarf };

struct ContactRule {
    Touchable what;
    Contact effect;
};

// Which walls the player clings to and slides down.
enum class WallContact { Solids, Blocks };

// How the player keeps the level small to simulate (see suspendFarEntities).
enum class Suspension {
    AroundView,  // sleeps every entity more than 300 pixels outside the view
    ResumeOnly,  // wakes the kinds that must never sleep, and sleeps nothing
    Off,         // no suspension timer at all
};

class PlayerBody;

// The rules of one player kind. Profiles are made once and never change.
struct PlayerProfile {
    WallContact walls = WallContact::Solids;
    bool zones = true;  // oil, slow and boost zones act on it
    Suspension suspension = Suspension::AroundView;
    // In the order the contacts are tried: the first rule that matches what
    // the player touches decides.
    std::vector<ContactRule> contacts;
    int restartKey = 0;  // the key whose release restarts from the checkpoint; 0: none
    // While it answers false, the player's own steering, clinging and
    // jumping do nothing; gravity, braking and the rest go on.
    bool (*inputOpen)(const PlayerBody&) = nullptr;
    // A player this far below the room's bottom edge dies falling.
    double fallLine = 50;
    // Gives the player its images, scarf and idle speed at its creation.
    void (*chooseImages)(PlayerBody&) = nullptr;
    double maxH = kPlayerTuning.maxH;                             // top running speed outside zones
    double leftBound = -std::numeric_limits<double>::infinity();  // x never below it
    bool countsJumps = true;                                      // ground jumps go into JumpsPerformed
    // Carries a white light of radius 90, set right after its images and
    // turned as the last step of its end update (every body is a light kind:
    // see oParLight). The split-screen player keeps it on, as the level's does.
    bool light = true;
    // At creation, once the speeds are cleared (the camera goes to it), and
    // at the end of every end update (the camera follows it).
    void (*placed)(PlayerBody&) = nullptr;
    void (*moved)(PlayerBody&) = nullptr;
    // The last step of its update (a LAN character reports its state).
    void (*endOfUpdate)(PlayerBody&) = nullptr;
    // How the player dies.
    void (*die)(PlayerBody&, Death) = nullptr;

    // What touching an entity of kind `k` does, by the first matching rule.
    Contact contactWith(KindId k) const;
    // Every kind whose contacts the player listens to, in the order of the rules.
    const std::vector<KindId>& listenedKinds() const;

private:
    void resolve() const;
    mutable std::vector<Contact> byKind;  // indexed by kind id, made once
    mutable std::vector<KindId> listened;
    mutable bool resolved = false;
};

class PlayerBody : public oParLight {
public:
    enum State { IDLE = 10, RUN = 11, JUMP = 12 };
    static constexpr int RIGHT = 1, LEFT = -1;

    // kPlayerTuning scaled by the zone multiplier m (see setConstants).
    double m = 1;
    double groundAccel = kPlayerTuning.groundAccel, groundFric = kPlayerTuning.groundFric,
           airAccel = kPlayerTuning.airAccel, airFric = kPlayerTuning.airFric;
    double maxH = kPlayerTuning.maxH, maxV = kPlayerTuning.maxV, jumpHeight = kPlayerTuning.jumpHeight;
    double gravRise = kPlayerTuning.gravRise, gravFall = kPlayerTuning.gravFall,
           gravSlide = kPlayerTuning.gravSlide;
    int clingTime = kPlayerClingTime;

    double h = 0, v = 0;
    bool onGround = false, cLeft = false, cRight = false;
    bool canStick = true, sticking = false;
    int state = IDLE;
    int facing = RIGHT;
    double xscale = 1, yscale = 1;  // squash and stretch

    // The character it shows.
    bool HasScarf = false;
    Color ScarfCol{0, 0, 0};
    double IdleImageSpeed = 0.1;
    SpriteId IdleSPR = kNoSprite, RunSPR = kNoSprite, MidJumpSPR = kNoSprite, UpJumpSPR = kNoSprite,
             DownJumpSPR = kNoSprite, SlideSPR = kNoSprite;

    // The scarf, when the character wears one.
    Trail trail;
    double scarfW1 = 3, scarfW2 = 2, scarfA1 = 1, scarfA2 = 1;

    PlayerBody();
    explicit PlayerBody(const PlayerProfile& rules) : profile_(&rules) {}
    const PlayerProfile& profile() const { return *profile_; }

    // The tuning at zone multiplier m; the top speed is the profile's.
    void setConstants(double multiplier);

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onKeyReleased(int code) override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void onCollision(Entity& other) override;
    void fields(FieldList& f) override;
    // Below the profile's fall line the player dies falling; true when it did.
    bool fallCheck();

protected:
    // The body's own creation, in order: the suspension timer, the keys, the
    // images, cleared speeds, the camera, the constants and states, the
    // contacts and the scarf. A kind's creation runs its own steps first.
    void startBody();
    // What the player means to do this frame: A, D and Space by default.
    virtual PlayerIntent readIntent();

private:
    const PlayerProfile* profile_;
    bool inputOpen() const { return !profile_->inputOpen || profile_->inputOpen(*this); }
    void applyZones();
    void clingToWall(bool left, bool right);
    void applyGravity();
    void steer(bool left, bool right, double accel, double fric);
    void wallJumps(bool left, bool right);
    void groundJump();
    void stretch();
    void throwDust(int count, double direction);
    void moveVertically();
    void moveHorizontally();
    void chooseImage();
    void suspendFarEntities();
};

// Ends the player by its profile's death, once: a player that is already
// gone is left alone. Every trap, enemy and boss kills through it.
void KillPlayer(PlayerBody& p, Death how);
inline void CrushDeath(PlayerBody& p) { KillPlayer(p, Death::Crush); }      // crushing, cutting and shots
inline void BurnDeath(PlayerBody& p) { KillPlayer(p, Death::Burn); }        // lava, flames, lasers
inline void FallDeath(PlayerBody& p) { KillPlayer(p, Death::Fall); }        // out of the bottom of the room
inline void RestartDeath(PlayerBody& p) { KillPlayer(p, Death::Restart); }  // the restart key
inline void BossCrushDeath(PlayerBody& p) { KillPlayer(p, Death::BossCrush); }  // a boss's shot
// The fall check after the player's movement; true when the player died.
bool PlayerFallCheck(PlayerBody& p);

// The player that `e`, placed at (px, py), would touch, if any.
PlayerBody* playerAt(const Entity& e, double px, double py);
// The player nearest to (px, py), if any lives; the one a hazard aims at.
PlayerBody* nearestPlayer(const Game& g, double px, double py);
inline PlayerBody* nearestPlayer(const Entity& e) { return nearestPlayer(e.game(), e.x, e.y); }
// Whether any player lives in the room.
bool anyPlayer(const Game& g);
// Every living player, in creation order.
std::vector<PlayerBody*> allPlayers(const Game& g);

// One playable character: the name its images are called by, its scarf and
// how fast its idle images run.
struct PlayerCharacter {
    const char* name;
    bool hasScarf;
    Color scarfCol;
    double idleImageSpeed;
};
// The character of a "Picked" index; indexes outside 0..6 give Tobo.
const PlayerCharacter& playerCharacter(double index);
// Gives the player the character picked in the save file, with its images.
void Scr_PlayerInitalizeSprites(PlayerBody& p);
// The six image sets of the character called `name` ("sPlayerIdle_" + name
// and so on), the idle one shown at the player's idle speed.
void ShowCharacterImages(PlayerBody& p, const std::string& name);

// The value moved toward the target by at most `step`, never past it.
double Approach(double value, double target, double step);
// A jump the player made: one more in JumpsPerformed, written through to the
// save file at once.
void CountJump(Game& g);

// The kinds that name themselves touchable (BH_TOUCHABLE), in the order
// they registered.
struct TouchableKind {
    const KindId* kind;
    Touchable what;
};
std::vector<TouchableKind>& touchableKinds();
struct TouchableRegistrar {
    TouchableRegistrar(const KindId* kind, Touchable what) { touchableKinds().push_back({kind, what}); }
};

// Kinds that stay awake wherever they are when a player puts the level
// around the view to sleep (BH_KEEP_AWAKE), in the order they registered.
std::vector<const KindId*>& keptAwakeKinds();
struct KeepAwakeRegistrar {
    explicit KeepAwakeRegistrar(const KindId* kind) { keptAwakeKinds().push_back(kind); }
};

}  // namespace bh

// Beside a kind's registration: what the kind is to a player that touches it.
//   BH_TOUCHABLE(Obj_Sierra, Saw);
#define BH_TOUCHABLE(Class, What)                                                        \
    static const ::bh::TouchableRegistrar bh_touchable_##Class(&::bh::KindOf<Class>::id, \
                                                               ::bh::Touchable::What)
// Beside a kind's registration: the kind is never put to sleep by a player.
#define BH_KEEP_AWAKE(Class) \
    static const ::bh::KeepAwakeRegistrar bh_keep_awake_##Class(&::bh::KindOf<Class>::id)
