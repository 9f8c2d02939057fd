// Entities: instances of a kind with per-frame handlers, timers, an image,
// built-in motion and named fields.
#pragma once

#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets.h"
#include "engine/kinds.h"
#include "engine/room_data.h"
#include "engine/types.h"

namespace bh {

class Game;
class Draw;
class Entity;
class Input;
class Rng;

// A number whose changes tell its entity that its collision box moved.
// Reads and arithmetic behave like a plain double.
class Tracked {
public:
    explicit Tracked(Entity* owner, double v = 0) : value(v), owner(owner) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& o) { return *this = o.value; }
    operator double() const { return value; }
    double get() const { return value; }
    Tracked& operator=(double v);
    Tracked& operator+=(double d) { return *this = value + d; }
    Tracked& operator-=(double d) { return *this = value - d; }
    Tracked& operator*=(double d) { return *this = value * d; }
    Tracked& operator/=(double d) { return *this = value / d; }

private:
    double value;
    Entity* owner;
};

// Asynchronous answers (HTTP, network, Steam, social) delivered between frames.
// The answer itself is kept behind a pointer so that the many files that
// include this header need not compile the JSON library.
struct AsyncEvent {
    enum class Type { Http, Network, Steam, Social } type = Type::Http;
    std::shared_ptr<const nlohmann::json> payload;  // carries "id" and whatever the answer holds
    const nlohmann::json& data() const;
};

// The numbers a room may give a field or a built-in property. A room file
// is shared between players: a number that is finite but far beyond what the
// field means (a speed of 1e12 walked pixel by pixel) is refused like "nan".
struct SettingRange {
    double lo, hi;
    bool holds(double v) const { return v >= lo && v <= hi; }
};
namespace setting_range {
// Room coordinates and lengths: the largest room and as far outside it as
// an object may stand; also the range of every number field that names none.
inline constexpr SettingRange kCoordinate{-327680, 327680};
inline constexpr SettingRange kSpeed{-64, 64};         // pixels per frame
inline constexpr SettingRange kAcceleration{-16, 16};  // pixels per frame per frame
inline constexpr SettingRange kTurn{-360, 360};        // degrees per frame
inline constexpr SettingRange kAngle{-3600, 3600};     // degrees
inline constexpr SettingRange kFrames{-1, 216000};     // timers and counts of frames: up to an hour
inline constexpr SettingRange kScale{-1024, 1024};     // image scales and multipliers
inline constexpr SettingRange kDepth{-1000000, 1000000};
inline constexpr SettingRange kUnit{0, 1};             // opacities
inline constexpr SettingRange kSign{-1, 1};            // a way: -1, 0 or 1
}  // namespace setting_range

// The named fields of a kind, for room settings and the trace. A number
// field names the range a room may set it to (room coordinates when it
// names none).
class FieldList {
public:
    using Ref = std::variant<double*, int*, std::string*, bool*, std::vector<std::string>*, std::uint64_t*>;
    void add(const char* name, double& v, SettingRange r = setting_range::kCoordinate) {
        items.push_back({name, &v, r});
    }
    void add(const char* name, int& v, SettingRange r = setting_range::kCoordinate) {
        items.push_back({name, &v, r});
    }
    void add(const char* name, std::string& v) { items.push_back({name, &v, {}}); }
    void add(const char* name, bool& v) { items.push_back({name, &v, {}}); }
    // A list of texts: printed as an array, never set by a room setting.
    void add(const char* name, std::vector<std::string>& v) { items.push_back({name, &v, {}}); }
    // A 64-bit id (a published file or user id, beyond a double's 53 bits):
    // printed as a string of digits, never set by a room setting.
    void add(const char* name, std::uint64_t& v) { items.push_back({name, &v, {}}); }
    struct Item {
        const char* name;
        Ref ref;
        SettingRange range;
    };
    std::vector<Item> items;
};

enum class PathEnd { Stop, Restart };

class Entity {
public:
    Entity();
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // ---- identity
    int id = 0;
    KindId kind = kNoKind;
    const std::string& kindName() const;
    bool isA(KindId k) const;
    bool alive() const { return !dead; }
    bool suspended() const;

    // ---- position (room pixels; y grows downward)
    Tracked x{this}, y{this};
    double xprevious = 0, yprevious = 0;  // position at the start of the frame
    double xstart = 0, ystart = 0;

    // ---- image
    SpriteId sprite = kNoSprite;
    SpriteId mask = kNoSprite;  // collision image; kNoSprite: the image's
    double frame = 0;           // image index, fractional; see setFrame
    double animSpeed = 1;       // frames added per game frame
    Tracked imageXscale{this, 1}, imageYscale{this, 1}, imageAngle{this, 0};
    double imageAlpha = 1;
    Color imageBlend = kWhite;
    double depth = 0;  // higher is drawn first
    bool visible = true;
    bool persistent = false;
    // Listed by the trace only when its kind is asked for by name (an
    // onlooker that must not change what a trace of the room shows).
    bool traceOnlyWhenAsked = false;
    void setSprite(SpriteId s);
    void setSprite(const std::string& name);
    void setMask(SpriteId s);
    int frameCount() const;
    // Sets the image index. Images whose frames have collision rectangles of
    // their own need it (the box follows the frame); for others a plain
    // assignment to `frame` does the same.
    void setFrame(double f);
    double spriteWidth() const;  // frame width times |xscale|
    double spriteHeight() const;

    // ---- built-in motion (degrees counterclockwise, y down)
    double hspeed() const { return hs; }
    double vspeed() const { return vs; }
    double speed() const { return spd; }
    double direction() const;
    void setHspeed(double v);
    void setVspeed(double v);
    void setSpeed(double v);
    void setDirection(double d);
    void motionAdd(double dirDeg, double amount);
    double gravity = 0, gravityDirection = 270, friction = 0;
    // Reverses the component of the motion that would lead into an entity
    // of kind `k` (kAnyKind: any entity). Returns true when it bounced.
    bool moveBounce(KindId k);

    // ---- paths
    void pathStart(const std::string& name, double speed, PathEnd end, bool absolute);
    void pathStop();
    bool onPath() const { return pathIndex >= 0; }
    double pathSpeed = 0;
    double pathPosition = 0;  // 0..1 along the path

    // ---- timers: 12 slots; -1 disarmed
    static constexpr int kTimerSlots = 12;
    void setTimer(int slot, double frames);  // rounds to the nearest frame
    int timer(int slot) const { return timers[static_cast<size_t>(slot)]; }

    // ---- collision box and tests
    const Box& bbox() const;
    Box bboxAt(double px, double py) const;
    bool placeMeeting(double px, double py, KindId k) const;
    Entity* instancePlace(double px, double py, KindId k) const;
    double distanceTo(const Entity& other) const;
    // Collision handlers run for these kinds (and their children): every
    // frame, once for each of them overlapping when the collision phase begins.
    void listenCollisions(KindId k) { collisionKinds.push_back(k); }
    void listenKeys() { wantsKeys = true; }

    // ---- lifetime
    void destroy();
    // An entity with nothing left to do each frame (a death entity once it
    // has brought the next player) rests: the frame phases, its timers and
    // the drawing pass it by, so it costs nothing per frame, while it stays
    // in the room, in lookups, collisions and the trace, and is suspended
    // and resumed like any other. There is no waking from rest.
    void rest();
    bool resting() const { return isResting; }

    // ---- context (the world the entity lives in: set when the game makes
    // it, before its create handler; a constructor has no world yet)
    Game& game() const { return *world; }
    Input& input() const;
    Rng& rng() const;
    template <class T> T* create(double px, double py);

    // ---- handlers
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onBeginUpdate() {}
    virtual void onTimer(int slot) {}
    virtual void onKeyPressed(int code) {}
    virtual void onKeyHeld(int code) {}
    virtual void onKeyReleased(int code) {}
    virtual void onUpdate() {}
    virtual void onCollision(Entity& other) {}
    virtual void onEndUpdate() {}
    virtual void onAnimationEnd() {}
    virtual void onPathEnd() {}
    virtual void onDraw(Draw& d);  // default: the entity's own image
    virtual void onDrawOverlay(Draw& d) {}
    virtual void onRoomStart() {}
    virtual void onRoomEnd() {}
    virtual void onGameEnd() {}
    virtual void onUser(int n) {}
    virtual void onAsync(const AsyncEvent& e) {}
    // A placed entity once the room's settings have landed on it: `placed`
    // is its object in the room, with every setting the room gives it (a
    // kind that needs some checks here that the room gave them).
    virtual void onPlaced(const PlacedObject& placed) {}
    // Named fields of the kind (room settings set them; the trace prints them).
    virtual void fields(FieldList& f) {}

    // Applies one room setting: a named field or a built-in (depth,
    // direction, speed, hspeed, vspeed, visible, image_speed, image_index,
    // image_alpha, image_angle). False when the name is unknown or the value
    // does not fit the field (text for a number, "nan", "inf", a number
    // outside the field's range); then `why`, if given, says which, and the
    // field keeps its value.
    bool applySetting(const Setting& s, std::string* why = nullptr);

private:
    friend class Game;
    friend class Tracked;
    friend class Grid;
    void markMoved();
    void reportNonFinite(double v);
    void computeBox() const;
    const SpriteInfo& spriteInfo(SpriteId s) const;
    Game* world = nullptr;
    bool boxFollowsFrame() const;
    double hs = 0, vs = 0, spd = 0;
    mutable double dir = 0;
    mutable bool dirStale = false;
    std::array<int, kTimerSlots> timers;
    std::vector<KindId> collisionKinds;
    bool wantsKeys = false;
    bool dead = false;
    mutable bool isSuspended = false;  // settled lazily while resting (Game::settle)
    bool inMovedList = false;
    bool inGrid = false;
    bool inActive = false;
    bool isResting = false;
    bool reportedNonFinite = false;
    mutable unsigned long long settledAt = 0;  // the blanket call its suspension was settled for
    bool gridResting = false;                  // in its grid family's layer of resting entities
    unsigned long long awakeMark = 0;  // the suspendOutside call that kept it awake
    size_t slot = 0;                   // index in the game's entity table
    mutable bool boxValid = false;
    mutable Box box;
    mutable double cachedAngle = 0, cachedCos = 1, cachedSin = 0;
    int gridC0 = 0, gridR0 = 0, gridC1 = -1, gridR1 = -1;
    size_t gridMember = 0;  // index in its grid layer's member list
    unsigned queryStamp = 0;
    int pathIndex = -1;  // index into the room's paths
    PathEnd pathEndAction = PathEnd::Stop;
    bool pathAbsolute = true;
    double pathOffsetX = 0, pathOffsetY = 0;
};

}  // namespace bh
