#include "engine/entity.h"
#include "engine/maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/draw.h"
#include "engine/game.h"

namespace bh {

Tracked& Tracked::operator=(double v) {
    if (!std::isfinite(v)) {
        // A position, scale or angle that overflowed would spread NaN through
        // every test and drawing that meets it: it stays where it was.
        owner->reportNonFinite(v);
        return *this;
    }
    if (v != value) {
        value = v;
        owner->markMoved();
    }
    return *this;
}

Entity::Entity() { timers.fill(-1); }

void Entity::reportNonFinite(double v) {
    if (reportedNonFinite) return;
    reportedNonFinite = true;
    reportf(DiagLevel::Warning, "entity", "%s %d: a position, scale or angle became %g; it keeps %s\n",
            kind >= 0 ? printable(kindName()).c_str() : "entity", id, v, "its last finite value");
}

const std::string& Entity::kindName() const { return Kinds::registry().info(kind).name; }
bool Entity::isA(KindId k) const { return Kinds::registry().isA(kind, k); }

Input& Entity::input() const { return world->input; }
Rng& Entity::rng() const { return world->rng; }
const SpriteInfo& Entity::spriteInfo(SpriteId s) const { return world->assets.info(s); }

void Entity::rest() {
    if (isResting || dead) return;
    game().noteResting(this);
}

bool Entity::suspended() const { return world && isResting ? world->asleep(this) : isSuspended; }

void Entity::markMoved() {
    if (isResting) world->settle(this);  // settled where it stood
    boxValid = false;
    if (!inMovedList && id != 0 && !dead) {
        inMovedList = true;
        world->noteMoved(this);
    }
}

void Entity::setSprite(SpriteId s) {
    // Returning early keeps an animation speed that was changed after the sprite was set. A
    // different sprite replaces it with the sprite's own, while kNoSprite leaves it as it was.
    if (s == sprite) return;
    sprite = s;
    if (s != kNoSprite) animSpeed = spriteInfo(s).speed;
    // With a mask of its own the box does not depend on the sprite.
    if (mask == kNoSprite) markMoved();
}

void Entity::setSprite(const std::string& name) { setSprite(world->assets.sprite(name)); }

void Entity::setMask(SpriteId s) {
    mask = s;
    markMoved();
}

bool Entity::boxFollowsFrame() const {
    SpriteId m = mask != kNoSprite ? mask : sprite;
    return m != kNoSprite && !spriteInfo(m).frameMasks.empty();
}

void Entity::setFrame(double f) {
    // Only the whole part selects a frame: going from 1.2 to 1.9 leaves the box valid, going from
    // 1.9 to 2.0 may change it.
    bool otherFrame = std::floor(f) != std::floor(frame);
    frame = f;
    if (otherFrame && boxFollowsFrame()) markMoved();
}

int Entity::frameCount() const { return sprite == kNoSprite ? 1 : std::max(1, spriteInfo(sprite).frames); }

double Entity::spriteWidth() const {
    return sprite == kNoSprite ? 0 : spriteInfo(sprite).width * std::fabs(imageXscale.get());
}

double Entity::spriteHeight() const {
    return sprite == kNoSprite ? 0 : spriteInfo(sprite).height * std::fabs(imageYscale.get());
}

// The mask rectangle, scaled and rotated about the origin, taken as its
// bounding box. Masks are inclusive pixel rectangles, so a 32 px block at
// x = 0 covers [0, 32).
void Entity::computeBox() const {
    SpriteId m = mask != kNoSprite ? mask : sprite;
    if (m == kNoSprite) {
        box = Box{x, y, x, y};
        boxValid = true;
        return;
    }
    const SpriteInfo& s = spriteInfo(m);
    MaskRect rect{s.maskLeft, s.maskTop, s.maskRight, s.maskBottom};
    if (!s.frameMasks.empty()) {
        int n = (int)s.frameMasks.size();
        rect = s.frameMasks[(size_t)((((int)std::floor(frame)) % n + n) % n)];
    }
    if (rect.empty()) {  // a frame that never collides
        box = Box{x, y, x, y};
        boxValid = true;
        return;
    }
    double l = rect.left - s.originX, r = rect.right + 1 - s.originX;
    double t = rect.top - s.originY, b = rect.bottom + 1 - s.originY;
    double xs = imageXscale, ys = imageYscale;
    double cx[4] = {l * xs, r * xs, r * xs, l * xs};
    double cy[4] = {t * ys, t * ys, b * ys, b * ys};
    double a = imageAngle;
    if (a != cachedAngle) {  // most entities keep their angle while they move
        cachedAngle = a;
        cachedCos = std::cos(degToRad(a));
        cachedSin = std::sin(degToRad(a));
    }
    double ca = cachedCos, sa = cachedSin;
    Box out{1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < 4; ++i) {
        // Counterclockwise on screen with y down.
        double px = cx[i] * ca + cy[i] * sa;
        double py = -cx[i] * sa + cy[i] * ca;
        out.left = std::min(out.left, px);
        out.right = std::max(out.right, px);
        out.top = std::min(out.top, py);
        out.bottom = std::max(out.bottom, py);
    }
    if (a != 0) {  // keep rotated boxes on whole pixels
        auto whole = [](double v) { return std::floor(v + 0.5); };
        out.left = whole(out.left);
        out.top = whole(out.top);
        out.right = whole(out.right);
        out.bottom = whole(out.bottom);
    }
    out.left += x;
    out.right += x;
    out.top += y;
    out.bottom += y;
    box = out;
    boxValid = true;
}

const Box& Entity::bbox() const {
    if (!boxValid) computeBox();
    return box;
}

Box Entity::bboxAt(double px, double py) const {
    // Moving the box needs no new rotation, and the entity itself stays where it is and is not
    // marked as moved.
    Box b = bbox();
    double dx = px - x, dy = py - y;
    return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

bool Entity::placeMeeting(double px, double py, KindId k) const {
    return game().meeting(bboxAt(px, py), k, this) != nullptr;
}

Entity* Entity::instancePlace(double px, double py, KindId k) const {
    return game().meeting(bboxAt(px, py), k, this);
}

double Entity::distanceTo(const Entity& o) const {
    const Box& a = bbox();
    const Box& b = o.bbox();
    // The gap on an axis is 0 where the boxes overlap on it. Gaps of 3 and 4 give a distance of 5,
    // and touching or overlapping boxes give 0.
    double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

void Entity::setHspeed(double v) {
    hs = v;
    spd = std::sqrt(hs * hs + vs * vs);
    // The direction follows the speeds; it is worked out when read.
    if (hs != 0 || vs != 0) dirStale = true;
}

double Entity::direction() const {
    if (dirStale) {
        // vs is negated because y grows downward. Moving up, hs 0 and vs -3, gives 90; moving down
        // gives -90, which becomes 270.
        dir = std::fmod(std::atan2(-vs, hs) * 180.0 / kPi + 360.0, 360.0);
        dirStale = false;
    }
    return dir;
}

void Entity::setVspeed(double v) {
    vs = v;
    // Passing hs through unchanged recomputes the length and marks the direction as stale.
    setHspeed(hs);
}

void Entity::setSpeed(double v) {
    direction();  // settle a direction that follows the old speeds
    spd = v;
    hs = dropRoundingNoise(v * std::cos(degToRad(dir)));
    vs = dropRoundingNoise(-v * std::sin(degToRad(dir)));
}

void Entity::setDirection(double d) {
    // Brings any finite angle into 0 up to 360: -90 becomes 270 and 450 becomes 90.
    dir = std::fmod(std::fmod(d, 360.0) + 360.0, 360.0);
    // Cleared before setSpeed, which would otherwise work out the direction from the old
    // components and overwrite the new one.
    dirStale = false;
    setSpeed(spd);
}

void Entity::motionAdd(double dirDeg, double amount) {
    hs = dropRoundingNoise(hs + amount * std::cos(degToRad(dirDeg)));
    vs = dropRoundingNoise(vs - amount * std::sin(degToRad(dirDeg)));
    setHspeed(hs);
}

bool Entity::moveBounce(KindId k) {
    if (hs == 0 && vs == 0) return false;
    const Game& g = game();
    // Tests the whole step first, then each axis alone to find which side was hit. With hs 4 and
    // vs 3 above a floor, only the vertical test hits, so the motion becomes 4 and -3. The entity
    // is not moved.
    if (!g.meeting(bboxAt(x + hs, y + vs), k, this)) return false;
    bool hitX = g.meeting(bboxAt(x + hs, y), k, this) != nullptr;
    bool hitY = g.meeting(bboxAt(x, y + vs), k, this) != nullptr;
    if (!hitX && !hitY) hitX = hitY = true;  // a corner: straight back
    double nh = hitX ? -hs : hs, nv = hitY ? -vs : vs;
    hs = nh;
    vs = nv;
    setHspeed(hs);
    return true;
}

void Entity::setTimer(int slot, double frames) {
    if (slot < 0 || slot >= kTimerSlots) return;
    // Negative values disarm the slot. 2.5 frames round to 3, while 0.4 rounds to 0 and so disarms
    // it too.
    int n = frames < 0 ? -1 : (int)std::lround(frames);
    timers[(size_t)slot] = n > 0 ? n : -1;  // a timer of 0 frames never runs
}

void Entity::pathStart(const std::string& name, double spd_, PathEnd end, bool absolute) {
    Game& g = game();
    const PathData* p = g.path(name);
    // An unknown or empty path is reported and leaves a path already being followed untouched.
    if (!p || p->points.empty()) {
        reportf(DiagLevel::Warning, "entity", "%s %d: no path named '%s' in room %s\n", kindName().c_str(),
                id, name.c_str(), g.room().name.c_str());
        return;
    }
    // The path is kept as an index into the current room's list, so the pointer must come from
    // that same list.
    pathIndex = (int)(p - g.room().paths.data());
    pathSpeed = spd_;
    pathEndAction = end;
    pathAbsolute = absolute;
    pathPosition = 0;
    // A relative path is shifted so that its first point falls on the entity: at x 100 with a
    // first point at 20 the offset is 80 and x stays 100. An absolute path moves the entity to its
    // first point.
    pathOffsetX = absolute ? 0 : x - p->points[0].first;
    pathOffsetY = absolute ? 0 : y - p->points[0].second;
    x = p->points[0].first + pathOffsetX;
    y = p->points[0].second + pathOffsetY;
}

// Only the index is cleared; the entity stays at the place it had reached.
void Entity::pathStop() { pathIndex = -1; }

void Entity::destroy() { game().destroy(this); }

void Entity::onDraw(Draw& d) { d.self(*this); }

namespace {
// Only finite numbers: "nan" or "inf" in a room would spread through every
// position and clock they touch.
bool toNumber(const SettingValue& v, double& out) {
    if (auto p = std::get_if<double>(&v)) return out = *p, std::isfinite(out);
    if (auto p = std::get_if<long long>(&v)) return out = (double)*p, true;
    if (auto p = std::get_if<bool>(&v)) return out = *p ? 1 : 0, true;
    if (auto p = std::get_if<std::string>(&v)) {
        char* end = nullptr;
        out = std::strtod(p->c_str(), &end);
        // The whole text must be a number: "12px" and an empty text are refused. out may have been
        // written even when the answer is false.
        return end && *end == 0 && !p->empty() && std::isfinite(out);
    }
    return false;
}

int toWhole(double n) {
    // Clamped before rounding, since converting a value outside the int range is undefined. 1e12
    // becomes 2147483647, and 2.5 becomes 3.
    return (int)std::lround(
        std::clamp(n, (double)std::numeric_limits<int>::min(), (double)std::numeric_limits<int>::max()));
}
std::string toText(const SettingValue& v) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<bool>(&v)) return *p ? "1" : "0";
    if (auto p = std::get_if<long long>(&v)) return std::to_string(*p);
    char buf[32];
    // 17 significant digits are enough to read the same double back.
    std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v));
    return buf;
}
}  // namespace

bool Entity::applySetting(const Setting& s, std::string* why) {
    double n = 0;
    bool isNumber = toNumber(s.value, n);
    auto notANumber = [&] {
        if (why) *why = "'" + toText(s.value) + "' is not a finite number";
        return false;
    };
    auto outside = [&](SettingRange r) {
        if (why) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "%.17g is outside the range %g to %g", n, r.lo, r.hi);
            *why = buf;
        }
        return false;
    };
    FieldList f;
    fields(f);
    for (auto& item : f.items) {
        if (s.name != item.name) continue;
        if (std::holds_alternative<std::vector<std::string>*>(item.ref)) {
            if (why) *why = "'" + s.name + "' is a list, which no setting sets";
            return false;
        }
        if (std::holds_alternative<std::uint64_t*>(item.ref)) {
            if (why) *why = "'" + s.name + "' is an id, which no setting sets";
            return false;
        }
        if (auto p = std::get_if<std::string*>(&item.ref)) {
            **p = toText(s.value);
            return true;
        }
        if (!isNumber) return notANumber();
        if (auto p = std::get_if<bool*>(&item.ref)) {
            **p = n != 0;
            return true;
        }
        if (!item.range.holds(n)) return outside(item.range);
        if (auto p = std::get_if<double*>(&item.ref)) **p = n;
        else if (auto p = std::get_if<int*>(&item.ref)) **p = toWhole(n);
        return true;
    }
    using Setter = void (*)(Entity&, double);
    namespace r = setting_range;
    struct BuiltIn {
        const char* name;
        SettingRange range;
        Setter set;
    };
    static const BuiltIn builtIns[] = {
        {"depth", r::kDepth, [](Entity& e, double v) { e.depth = v; }},
        {"direction", r::kAngle, [](Entity& e, double v) { e.setDirection(v); }},
        {"speed", r::kSpeed, [](Entity& e, double v) { e.setSpeed(v); }},
        {"hspeed", r::kSpeed, [](Entity& e, double v) { e.setHspeed(v); }},
        {"vspeed", r::kSpeed, [](Entity& e, double v) { e.setVspeed(v); }},
        {"visible", r::kCoordinate, [](Entity& e, double v) { e.visible = v != 0; }},
        {"image_speed", r::kScale, [](Entity& e, double v) { e.animSpeed = v; }},
        {"image_index", r::kCoordinate, [](Entity& e, double v) { e.setFrame(v); }},
        {"image_alpha", r::kUnit, [](Entity& e, double v) { e.imageAlpha = v; }},
        {"image_angle", r::kAngle, [](Entity& e, double v) { e.imageAngle = v; }},
    };
    for (const BuiltIn& b : builtIns) {
        if (s.name != b.name) continue;
        if (!isNumber) return notANumber();
        if (!b.range.holds(n)) return outside(b.range);
        b.set(*this, n);
        return true;
    }
    if (why) *why = "unknown field";
    return false;
}

const nlohmann::json& AsyncEvent::data() const {
    // One shared empty object stands in for an absent payload, so callers get a valid reference
    // either way.
    static const nlohmann::json kNothing = nlohmann::json::object();
    return payload ? *payload : kNothing;
}

}  // namespace bh
