#include "engine/game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/ini_store.h"

namespace bh {

namespace {
Game* currentGame = nullptr;
constexpr double kPi = 3.14159265358979323846;

std::map<std::string, RoomStartRoutine>& roomStarts() {
    static std::map<std::string, RoomStartRoutine> routines;
    return routines;
}

bool idOrder(const Entity* a, const Entity* b) { return a->id < b->id; }

std::unique_ptr<Entity> makeEntity(KindId k) {
    std::unique_ptr<Entity> e = Kinds::registry().info(k).make();
    e->kind = k;
    return e;
}
}  // namespace

Game::Game(GameOptions options, DrawBackend* draw, AudioBackend* audioOut, SystemBackend* system)
    : opts(std::move(options)), drawer(draw), audio(audioOut), sys(system), drawer_(*this, draw) {
    currentGame = this;
    Kinds::registry().resolve();
    byKind.resize(Kinds::registry().size());
    assets.load(opts.dataDir);
    uint64_t seed = opts.seeded ? opts.seed
                                : (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
    rng.seed_(seed);
    grid.reset(current_.width, current_.height);
}

Game::~Game() {
    entities.clear();
    graveyard.clear();
    keptRooms.clear();
    IniStore::flushAll();  // what the game wrote is on disk before it is gone
    if (currentGame == this) currentGame = nullptr;
}

Game& Game::current() { return *currentGame; }
bool Game::hasCurrent() { return currentGame != nullptr; }

void Game::addRoomStart(const std::string& name, RoomStartRoutine fn) { roomStarts()[name] = fn; }

// ---------------------------------------------------------------- entities

Entity* Game::insert(std::unique_ptr<Entity> e, double px, double py) {
    Entity* raw = e.get();
    const KindInfo& k = Kinds::registry().info(raw->kind);
    raw->id = nextId++;
    raw->depth = k.depth;
    raw->persistent = k.persistent;
    if (!k.sprite.empty()) raw->setSprite(assets.sprite(k.sprite));
    raw->x = px;
    raw->y = py;
    raw->xstart = raw->xprevious = px;
    raw->ystart = raw->yprevious = py;
    raw->slot = entities.size();
    entities.push_back(std::move(e));
    byKind[(size_t)raw->kind].push_back(raw);
    resumed.push_back(raw);
    activeStale = true;
    raw->markMoved();
    return raw;
}

Entity* Game::create(KindId kind, double px, double py) {
    if (kind < 0 || kind >= (KindId)Kinds::registry().size()) {
        reportf(DiagLevel::Warning, "game", "create: unknown kind id %d\n", kind);
        return nullptr;
    }
    Entity* e = insert(makeEntity(kind), px, py);
    e->onCreate();
    return e;
}

Entity* Game::createByName(const std::string& kind, double px, double py) {
    KindId k = Kinds::registry().find(kind);
    if (k == kNoKind) {
        reportf(DiagLevel::Warning, "game", "create: unknown kind '%s'\n", kind.c_str());
        return nullptr;
    }
    return create(k, px, py);
}

void Game::detach(Entity* e) {
    grid.remove(e);
    auto& list = byKind[(size_t)e->kind];
    list.erase(std::find(list.begin(), list.end(), e));
    size_t slot = e->slot;
    std::unique_ptr<Entity> owned = std::move(entities[slot]);
    if (slot + 1 != entities.size()) {
        entities[slot] = std::move(entities.back());
        entities[slot]->slot = slot;
    }
    entities.pop_back();
    graveyard.push_back(std::move(owned));
    activeStale = true;
    if (e->inResting) restingStale = true;
}

void Game::destroy(Entity* e) {
    if (!e || e->dead) return;
    e->dead = true;
    e->onDestroy();
    detach(e);
}

Entity* Game::first(KindId k) const {
    Entity* best = nullptr;
    if (k < 0) return nullptr;
    for (KindId kind : Kinds::registry().family(k))
        for (Entity* e : byKind[(size_t)kind])
            if (!e->dead && !e->isSuspended && (!best || e->id < best->id)) {
                best = e;
                break;  // lists are in creation order
            }
    return best;
}

std::vector<Entity*> Game::all(KindId k, bool includeSuspended) const {
    std::vector<Entity*> out;
    if (k == kAnyKind) {
        for (auto& e : entities)
            if (!e->dead && (includeSuspended || !e->isSuspended)) out.push_back(e.get());
    } else if (k >= 0) {
        for (KindId kind : Kinds::registry().family(k))
            for (Entity* e : byKind[(size_t)kind])
                if (!e->dead && (includeSuspended || !e->isSuspended)) out.push_back(e);
    }
    std::sort(out.begin(), out.end(), idOrder);
    return out;
}

int Game::count(KindId k) const {
    int n = 0;
    if (k < 0) return 0;
    for (KindId kind : Kinds::registry().family(k))
        for (Entity* e : byKind[(size_t)kind])
            if (!e->dead && !e->isSuspended) ++n;
    return n;
}

Entity* Game::byId(int id) const {
    for (auto& e : entities)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

// ---------------------------------------------------------------- collisions

void Game::noteMoved(Entity* e) {
    size_t root = (size_t)Kinds::registry().root(e->kind);
    if (root >= moved.size()) moved.resize(root + 1);
    moved[root].push_back(e);
}

void Game::flushMoved(KindId k) const {
    auto flush = [&](std::vector<Entity*>& list) {
        for (Entity* e : list) {
            e->inMovedList = false;
            if (!e->dead) grid.update(e);
        }
        list.clear();
    };
    if (k == kAnyKind) {
        for (auto& list : moved) flush(list);
    } else if (k >= 0) {
        size_t root = (size_t)Kinds::registry().root(k);
        if (root < moved.size()) flush(moved[root]);
    }
}

// Destroyed entities are freed at the end of the frame; forget them first.
void Game::dropDeadFromMoved() {
    for (auto& list : moved)
        list.erase(std::remove_if(list.begin(), list.end(), [](Entity* e) { return e->dead; }), list.end());
}

void Game::meetingAll(const Box& b, KindId k, const Entity* except, std::vector<Entity*>& out) const {
    out.clear();
    if (b.empty()) return;
    flushMoved(k);
    const Kinds& kinds = Kinds::registry();
    grid.query(b, k, [&](Entity* e) {
        if (e == except || e->dead || e->isSuspended || !kinds.isA(e->kind, k)) return;
        const Box& eb = e->bbox();
        if (!eb.empty() && eb.overlaps(b)) out.push_back(e);
    });
    std::sort(out.begin(), out.end(), idOrder);
}

Entity* Game::meeting(const Box& b, KindId k, const Entity* except) const {
    if (b.empty()) return nullptr;
    flushMoved(k);
    const Kinds& kinds = Kinds::registry();
    Entity* best = nullptr;
    grid.query(b, k, [&](Entity* e) {
        if (e == except || e->dead || e->isSuspended || (best && e->id > best->id)) return;
        if (!kinds.isA(e->kind, k)) return;
        const Box& eb = e->bbox();
        if (!eb.empty() && eb.overlaps(b)) best = e;
    });
    return best;
}

Entity* Game::atPoint(double px, double py, KindId k) const {
    flushMoved(k);
    const Kinds& kinds = Kinds::registry();
    Entity* best = nullptr;
    Box probe{px, py, std::nextafter(px, 1e300), std::nextafter(py, 1e300)};
    grid.query(probe, k, [&](Entity* e) {
        if (e->dead || e->isSuspended || (best && e->id > best->id) || !kinds.isA(e->kind, k)) return;
        const Box& eb = e->bbox();
        if (!eb.empty() && eb.contains(px, py)) best = e;
    });
    return best;
}

Entity* Game::inRectangle(double x1, double y1, double x2, double y2, KindId k) const {
    Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return meeting(b, k, nullptr);
}

Entity* Game::nearest(double px, double py, KindId k, const Entity* except) const {
    Entity* best = nullptr;
    double bestD = 0;
    for (Entity* e : all(k)) {
        if (e == except) continue;
        double d = std::hypot(e->x - px, e->y - py);
        if (!best || d < bestD) best = e, bestD = d;
    }
    return best;
}

Entity* Game::farthest(double px, double py, KindId k, const Entity* except) const {
    Entity* best = nullptr;
    double bestD = 0;
    for (Entity* e : all(k)) {
        if (e == except) continue;
        double d = std::hypot(e->x - px, e->y - py);
        if (!best || d > bestD) best = e, bestD = d;
    }
    return best;
}

// ---------------------------------------------------------------- suspension

void Game::suspend(Entity* e) {
    if (!e || e->dead || e->isSuspended) return;
    e->isSuspended = true;
    activeStale = true;
    if (e->inResting) restingStale = true;
}

void Game::resume(Entity* e) {
    if (!e || e->dead || !e->isSuspended) return;
    e->isSuspended = false;
    resumed.push_back(e);
    activeStale = true;
}

void Game::suspendAll(const Entity* except) {
    for (Entity* e : active)
        if (e != except) suspend(e);
    for (Entity* e : resumed)
        if (e != except) suspend(e);
    for (Entity* e : restingAwake)
        if (e != except) suspend(e);
}

void Game::suspendKind(KindId k) {
    for (Entity* e : all(k)) suspend(e);
}

void Game::resumeKind(KindId k) {
    if (k < 0) return;
    for (KindId kind : Kinds::registry().family(k))
        for (Entity* e : byKind[(size_t)kind]) resume(e);
}

// Calls fn for every live entity whose box meets the region (an entity
// without a box: whose position lies in it). The grid is right for
// everything that has not moved since it was last put there; moved entities
// are tested as they stand.
template <class F> void Game::forEachInRegion(const Box& region, F&& fn) {
    auto inside = [&](const Entity* e) {
        const Box& b = e->bbox();
        return b.empty() ? region.contains(b.left, b.top) : b.overlaps(region);
    };
    grid.query(region, kAnyKind, [&](Entity* e) {
        if (!e->dead && !e->inMovedList && inside(e)) fn(e);
    });
    for (auto& list : moved)
        for (Entity* e : list)
            if (!e->dead && inside(e)) fn(e);
}

void Game::resumeRegion(const Box& region) {
    std::vector<Entity*> found;
    forEachInRegion(region, [&](Entity* e) {
        if (e->isSuspended) found.push_back(e);
    });
    for (Entity* e : found) resume(e);
}

void Game::resumeAll() {
    for (auto& e : entities) resume(e.get());
}

// Entities found near the region or of an awake kind get this call's mark;
// only awake entities without it go to sleep, and only sleeping ones with it
// wake, so an entity that stays as it was is not touched.
void Game::suspendOutside(const Box& region, const Entity* keeper, const std::vector<KindId>& awake) {
    const unsigned long long stamp = ++awakeStamp;
    waking.clear();
    auto keep = [&](Entity* e) {
        if (e->dead || e->awakeMark == stamp) return;
        e->awakeMark = stamp;
        if (e->isSuspended) waking.push_back(e);
    };
    forEachInRegion(region, keep);
    for (KindId k : awake)
        if (k >= 0)
            for (KindId kind : Kinds::registry().family(k))
                for (Entity* e : byKind[(size_t)kind]) keep(e);
    auto sleepUnlessKept = [&](Entity* e) {
        if (e != keeper && !e->dead && !e->isSuspended && e->awakeMark != stamp) suspend(e);
    };
    for (Entity* e : active) sleepUnlessKept(e);
    for (Entity* e : resumed) sleepUnlessKept(e);
    for (Entity* e : restingAwake) sleepUnlessKept(e);
    dropSleepingResting();
    for (Entity* e : waking) resume(e);
}

void Game::noteResting() { activeStale = true; }

void Game::keepResting(Entity* e) {
    if (e->inResting) return;
    e->inResting = true;
    restingAwake.push_back(e);
}

// Forgets the resting entities that went to sleep or ended.
void Game::dropSleepingResting() {
    size_t kept = 0;
    for (Entity* e : restingAwake) {
        if (e->dead || e->isSuspended) {
            e->inResting = false;
            continue;
        }
        restingAwake[kept++] = e;
    }
    restingAwake.resize(kept);
    restingStale = false;
}

// Resting entities leave the active list for a list of their own; suspended
// and dead ones leave both. `active` stays in id order: newcomers are sorted
// and merged in.
void Game::refreshActive() {
    if (!activeStale) return;
    if (restingStale) dropSleepingResting();
    size_t keep = 0;
    for (Entity* e : active) {
        if (e->dead || e->isSuspended || e->isResting) {
            e->inActive = false;
            if (!e->dead && !e->isSuspended) keepResting(e);
            continue;
        }
        active[keep++] = e;
    }
    active.resize(keep);
    for (Entity* e : resumed) {
        if (e->dead || e->isSuspended) continue;
        if (e->isResting) {
            keepResting(e);
            continue;
        }
        if (e->inActive) continue;
        e->inActive = true;
        active.push_back(e);
    }
    resumed.clear();
    const auto newcomers = active.begin() + (std::ptrdiff_t)keep;
    if (!std::is_sorted(newcomers, active.end(), idOrder)) std::sort(newcomers, active.end(), idOrder);
    if (newcomers != active.begin() && newcomers != active.end() && idOrder(*newcomers, *(newcomers - 1)))
        std::inplace_merge(active.begin(), newcomers, active.end(), idOrder);
    activeStale = false;
}

// ---------------------------------------------------------------- frame phases

template <class F> void Game::phase(F&& handler) {
    // Entities created during a phase join at the next one. A phase started
    // from inside a handler (the game ending) walks a copy of the list.
    if (phaseDepth > 0) {
        std::vector<Entity*> list = active;
        ++phaseDepth;
        for (Entity* e : list)
            if (!e->dead && !e->isSuspended) handler(*e);
        --phaseDepth;
        return;
    }
    refreshActive();
    ++phaseDepth;
    for (size_t i = 0, n = active.size(); i < n; ++i) {
        Entity* e = active[i];
        if (!e->dead && !e->isSuspended) handler(*e);
    }
    --phaseDepth;
}

void Game::runTimers(Entity& e) {
    for (int s = 0; s < Entity::kTimerSlots; ++s) {
        int& t = e.timers[(size_t)s];
        if (t <= 0) continue;
        if (--t == 0) {
            t = -1;
            e.onTimer(s);
            if (e.dead || e.isSuspended) return;
        }
    }
}

void Game::runKeys(Entity& e) {
    if (!e.wantsKeys) return;
    for (int c = 0; c < key::Count; ++c) {
        if (input.pressed(c)) e.onKeyPressed(c);
        if (e.dead || e.isSuspended) return;
        if (input.held(c)) e.onKeyHeld(c);
        if (e.dead || e.isSuspended) return;
        if (input.released(c)) e.onKeyReleased(c);
        if (e.dead || e.isSuspended) return;
    }
}

void Game::runPath(Entity& e) {
    const PathData& p = current_.paths[(size_t)e.pathIndex];
    auto pt = [&](size_t i) { return p.points[i % p.points.size()]; };
    size_t n = p.points.size() + (p.closed ? 1 : 0);
    double total = 0;
    for (size_t i = 1; i < n; ++i)
        total += std::hypot(pt(i).first - pt(i - 1).first, pt(i).second - pt(i - 1).second);
    bool ended = false;
    if (total <= 0) {
        e.pathPosition = 1;
        ended = true;
    } else {
        e.pathPosition += e.pathSpeed / total;
        if (e.pathPosition >= 1) {
            ended = true;
            e.pathPosition = e.pathEndAction == PathEnd::Restart ? std::fmod(e.pathPosition, 1.0) : 1;
        } else if (e.pathPosition < 0) {
            ended = true;
            e.pathPosition = e.pathEndAction == PathEnd::Restart ? e.pathPosition + 1 : 0;
        }
    }
    // Position at the travelled distance along the polyline.
    double want = e.pathPosition * total, walked = 0;
    double px = pt(0).first, py = pt(0).second;
    for (size_t i = 1; i < n; ++i) {
        double seg = std::hypot(pt(i).first - pt(i - 1).first, pt(i).second - pt(i - 1).second);
        if (walked + seg >= want || i + 1 == n) {
            double t = seg > 0 ? std::clamp((want - walked) / seg, 0.0, 1.0) : 1;
            px = pt(i - 1).first + (pt(i).first - pt(i - 1).first) * t;
            py = pt(i - 1).second + (pt(i).second - pt(i - 1).second) * t;
            break;
        }
        walked += seg;
    }
    px += e.pathOffsetX;
    py += e.pathOffsetY;
    double dx = px - e.x, dy = py - e.y;
    if (dx != 0 || dy != 0) {
        e.dir = std::fmod(std::atan2(-dy, dx) * 180.0 / kPi + 360.0, 360.0);
        e.dirStale = false;
        e.spd = std::fabs(e.pathSpeed);
    }
    e.x = px;
    e.y = py;
    if (ended) {
        if (e.pathEndAction == PathEnd::Stop) {
            e.pathIndex = -1;
            e.spd = 0;
        }
        e.onPathEnd();
    }
}

void Game::runMotion(Entity& e) {
    if (e.pathIndex >= 0) {
        runPath(e);
        return;
    }
    if (e.friction != 0 && e.spd != 0) {
        double s = e.spd > 0 ? std::max(0.0, e.spd - e.friction) : std::min(0.0, e.spd + e.friction);
        e.setSpeed(s);
    }
    if (e.gravity != 0) e.motionAdd(e.gravityDirection, e.gravity);
    if (e.hs != 0) e.x += e.hs;
    if (e.vs != 0) e.y += e.vs;
}

// The pairs are all found before the first handler runs, and each side of a
// pair gets its handler even when the other side's handler has destroyed it
// meanwhile: two things that break each other both do their half. Only an
// entity that ended itself (destroyed or suspended by its own handler) gets
// no further contacts, so a player dies once however many killers it touches.
void Game::runCollisions() {
    refreshActive();
    contacts.clear();
    std::vector<Entity*> others;
    for (Entity* e : active)
        for (KindId k : e->collisionKinds) {
            meetingAll(e->bbox(), k, e, others);
            for (Entity* o : others) contacts.push_back({e, o});
        }
    ++phaseDepth;
    const Entity* ended = nullptr;
    for (auto [self, other] : contacts) {
        if (self == ended || self->isSuspended || other->isSuspended) continue;
        bool wasAlive = !self->dead;
        self->onCollision(*other);
        if (wasAlive && self->dead) ended = self;
    }
    --phaseDepth;
}

void Game::runAnimation(Entity& e) {
    if (e.sprite == kNoSprite || e.animSpeed == 0) return;
    double frames = e.frameCount();
    double f = e.frame + e.animSpeed;
    bool ended = f >= frames || f < 0;
    if (f >= frames) {
        f = std::fmod(f, frames);
    } else if (f < 0) {
        f = std::fmod(f, frames) + frames;
        if (f >= frames) f = 0;
    }
    e.setFrame(f);
    if (ended) e.onAnimationEnd();
}

void Game::clampView() {
    View& v = current_.view;
    v.x = std::clamp(v.x, 0.0, std::max(0.0, current_.width - v.w));
    v.y = std::clamp(v.y, 0.0, std::max(0.0, current_.height - v.h));
}

// The view keeps the followed entity inside its border; a border of 0 or
// more than half the view keeps it centred.
void Game::followView() {
    View& v = current_.view;
    if (v.follow == kNoKind) return;
    Entity* e = first(v.follow);
    if (!e) return;
    double bx = (v.borderX <= 0 || v.borderX > v.w / 2) ? v.w / 2 : v.borderX;
    double by = (v.borderY <= 0 || v.borderY > v.h / 2) ? v.h / 2 : v.borderY;
    if (e->x < v.x + bx) v.x = e->x - bx;
    if (e->x > v.x + v.w - bx) v.x = e->x + bx - v.w;
    if (e->y < v.y + by) v.y = e->y - by;
    if (e->y > v.y + v.h - by) v.y = e->y + by - v.h;
    clampView();
}

void Game::roomToScreen(double rx, double ry, double& sx, double& sy) const {
    const View& v = current_.view;
    double kx = current_.overlayW / v.w, ky = current_.overlayH / v.h;
    double dx = (rx - (v.x + v.w / 2)) * kx, dy = (ry - (v.y + v.h / 2)) * ky;
    double a = v.angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    sx = current_.overlayW / 2 + dx * c + dy * s;
    sy = current_.overlayH / 2 - dx * s + dy * c;
}

void Game::screenToRoom(double sx, double sy, double& rx, double& ry) const {
    const View& v = current_.view;
    double kx = current_.overlayW / v.w, ky = current_.overlayH / v.h;
    double dx = sx - current_.overlayW / 2, dy = sy - current_.overlayH / 2;
    double a = -v.angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    double ux = dx * c + dy * s, uy = -dx * s + dy * c;
    rx = v.x + v.w / 2 + ux / kx;
    ry = v.y + v.h / 2 + uy / ky;
}

void Game::drawFrame() {
    drawer_.beginFrame(trace.out && trace.texts);
    drawer->beginFrame(current_.clearColor);
    DrawSpace space;
    space.world = true;
    space.viewX = current_.view.x;
    space.viewY = current_.view.y;
    space.viewW = current_.view.w;
    space.viewH = current_.view.h;
    space.viewAngle = current_.view.angle;
    space.overlayW = current_.overlayW;
    space.overlayH = current_.overlayH;
    drawer->setSpace(space);
    drawer_.setOverlayPhase(false);

    const View& v = current_.view;
    for (const BackgroundLayer& b : current_.backgrounds) {
        if (!b.visible || b.sprite == kNoSprite) continue;
        const SpriteInfo& s = assets.info(b.sprite);
        double x0 = b.x, y0 = b.y;
        int nx = 1, ny = 1;
        if (b.repeatX) {
            x0 = b.x + std::floor((v.x - b.x) / s.width) * s.width;
            nx = (int)std::ceil(v.w / s.width) + 1;
        }
        if (b.repeatY) {
            y0 = b.y + std::floor((v.y - b.y) / s.height) * s.height;
            ny = (int)std::ceil(v.h / s.height) + 1;
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                drawer->sprite(s, 0, x0 + i * s.width + s.originX, y0 + j * s.height + s.originY, 1, 1, 0,
                               kWhite, 1);
    }

    refreshActive();
    // Entities and tile layers, higher depth first.
    struct Item {
        double depth;
        int order;
        Entity* e;
        const TileLayerData* layer;
    };
    std::vector<Item> items;
    items.reserve(active.size() + current_.tileLayers.size());
    for (size_t i = 0; i < current_.tileLayers.size(); ++i)
        if (current_.tileLayers[i].visible)
            items.push_back({current_.tileLayers[i].depth, -(int)(current_.tileLayers.size() - i), nullptr,
                             &current_.tileLayers[i]});
    for (Entity* e : active)
        if (e->visible) items.push_back({e->depth, e->id, e, nullptr});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Item& it : items) {
        if (it.e) {
            if (!it.e->dead && !it.e->isSuspended) it.e->onDraw(drawer_);
            continue;
        }
        const TileLayerData& t = *it.layer;
        SpriteId img = assets.findSprite(t.image);
        if (img == kNoSprite || t.tileWidth <= 0 || t.tileHeight <= 0) continue;
        const SpriteInfo& s = assets.info(img);
        int c0 = std::max(0, (int)std::floor((v.x - t.offsetX) / t.tileWidth) - 1);
        int r0 = std::max(0, (int)std::floor((v.y - t.offsetY) / t.tileHeight) - 1);
        int c1 = std::min(t.columns - 1, (int)std::ceil((v.x + v.w - t.offsetX) / t.tileWidth) + 1);
        int r1 = std::min(t.rows - 1, (int)std::ceil((v.y + v.h - t.offsetY) / t.tileHeight) + 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                int f = t.frames[(size_t)(r * t.columns + c)];
                if (f < 0) continue;
                drawer->spritePart(s, f % std::max(1, s.frames), 0, 0, s.width, s.height,
                                   t.offsetX + c * t.tileWidth, t.offsetY + r * t.tileHeight,
                                   (double)t.tileWidth / s.width, (double)t.tileHeight / s.height, kWhite, 1);
            }
    }

    space.world = false;
    drawer->setSpace(space);
    drawer_.setOverlayPhase(true);
    drawer_.resetState();
    std::vector<Entity*> list = active;
    for (Entity* e : list)
        if (!e->dead && !e->isSuspended && e->visible) e->onDrawOverlay(drawer_);
    drawer->endFrame();
}

void Game::writeTrace() {
    if (!trace.out) return;
    using nlohmann::ordered_json;
    ordered_json j;
    j["frame"] = frameNo;
    j["room"] = current_.name;
    j["globals"] = globals.toJson();
    j["sounds"] = soundsStarted;
    std::vector<KindId> kinds;
    for (const std::string& name : trace.kinds) kinds.push_back(Kinds::registry().find(name));
    std::vector<Entity*> list;
    for (auto& e : entities) {
        if (e->dead) continue;
        bool wanted = kinds.empty();
        for (KindId k : kinds) wanted = wanted || e->isA(k);
        if (wanted) list.push_back(e.get());
    }
    std::sort(list.begin(), list.end(), idOrder);
    ordered_json ents = ordered_json::array();
    for (Entity* e : list) {
        ordered_json o;
        o["id"] = e->id;
        o["kind"] = e->kindName();
        o["x"] = e->x.get();
        o["y"] = e->y.get();
        const Box& b = e->bbox();
        o["bbox"] = {b.left, b.top, b.right, b.bottom};
        o["sprite"] = e->sprite == kNoSprite ? ordered_json(nullptr) : ordered_json(assets.info(e->sprite).name);
        o["frame"] = e->frame;
        o["angle"] = e->imageAngle.get();
        o["xscale"] = e->imageXscale.get();
        o["yscale"] = e->imageYscale.get();
        o["alpha"] = e->imageAlpha;
        o["speed"] = e->spd;
        o["direction"] = e->direction();
        o["hspeed"] = e->hs;
        o["vspeed"] = e->vs;
        o["depth"] = e->depth;
        o["suspended"] = e->isSuspended;
        ordered_json timers = ordered_json::object();
        for (int s = 0; s < Entity::kTimerSlots; ++s)
            if (e->timers[(size_t)s] > 0) timers[std::to_string(s)] = e->timers[(size_t)s];
        o["timers"] = timers;
        FieldList f;
        e->fields(f);
        ordered_json fields = ordered_json::object();
        for (auto& item : f.items)
            std::visit([&](auto* p) { fields[item.name] = *p; }, item.ref);
        o["fields"] = fields;
        ents.push_back(std::move(o));
    }
    j["entities"] = std::move(ents);
    if (trace.texts) {
        ordered_json texts = ordered_json::array();
        for (const DrawnText& t : drawer_.drawnTexts())
            texts.push_back({{"text", t.text}, {"x", t.x}, {"y", t.y}, {"overlay", t.overlay}});
        j["texts"] = std::move(texts);
    }
    *trace.out << j.dump() << '\n';
}

void Game::step() {
    if (ended) return;
    currentGame = this;
    for (auto& pump : pumps) pump();
    while (!asyncQueue.empty()) {
        AsyncEvent ev = std::move(asyncQueue.front());
        asyncQueue.pop_front();
        phase([&](Entity& e) { e.onAsync(ev); });
    }
    input.beginFrame();
    if (input.roomPositionKnown()) {
        double sx, sy;
        roomToScreen(input.mouseX(), input.mouseY(), sx, sy);
        input.mouseScreen(sx, sy);
    }
    double rx, ry;
    screenToRoom(input.mouseScreenX(), input.mouseScreenY(), rx, ry);
    input.mouseRoom(rx, ry);
    input.clearPositionFlags();

    refreshActive();
    for (Entity* e : active) {
        e->xprevious = e->x;
        e->yprevious = e->y;
    }
    phase([](Entity& e) { e.onBeginUpdate(); });
    phase([this](Entity& e) { runTimers(e); });
    phase([this](Entity& e) { runKeys(e); });
    phase([](Entity& e) { e.onUpdate(); });
    phase([this](Entity& e) { runMotion(e); });
    runCollisions();
    phase([](Entity& e) { e.onEndUpdate(); });
    phase([this](Entity& e) { runAnimation(e); });
    followView();
    drawFrame();
    writeTrace();
    soundsStarted.clear();
    input.endFrame();
    if (audio) audio->advance(1.0 / std::max(1.0, current_.speed));
    dropDeadFromMoved();
    // Entities destroyed after the last phase (while drawn, say) are still
    // in the active list; it lets go of them before they are freed.
    refreshActive();
    graveyard.clear();
    if (roomChangePending && !ended) changeRoom();
    ++frameNo;
}

// Every live entity, suspended or not, gets its game-end handler: whatever it
// holds (sockets, files) is released however the program ends.
void Game::endProgram() {
    if (ended) return;
    ended = true;
    std::vector<Entity*> live;
    for (auto& e : entities)
        if (!e->dead) live.push_back(e.get());
    for (Entity* e : live)
        if (!e->dead) e->onGameEnd();
}

// ---------------------------------------------------------------- rooms

bool Game::loadRoomOrder(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read the room order";
        return false;
    }
    roomOrder.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) roomOrder.push_back(line);
    }
    return true;
}

void Game::addRoom(RoomData data) {
    std::string name = data.name;
    roomData[name] = std::move(data);
}

bool Game::findRoom(const std::string& nameOrPath, std::string& error) {
    if (roomData.count(nameOrPath)) return true;
    namespace fs = std::filesystem;
    fs::path file = nameOrPath;
    bool isPath = nameOrPath.find('/') != std::string::npos || file.has_extension();
    if (!isPath) file = fs::path(opts.dataDir) / "rooms" / (nameOrPath + ".json");
    RoomData data;
    if (!loadRoomFile(file.string(), data, error)) return false;
    for (const std::string& w : data.warnings)
        reportf(DiagLevel::Warning, "game", "room %s: %s\n", data.name.c_str(), w.c_str());
    if (isPath) roomData[nameOrPath] = data;  // reachable by the path too
    roomData[data.name] = std::move(data);
    return true;
}

void Game::gotoRoom(const std::string& name) {
    pendingRoom = name;
    roomChangePending = true;
}

std::string Game::nextRoomName() const {
    auto it = std::find(roomOrder.begin(), roomOrder.end(), current_.name);
    if (it == roomOrder.end() || it + 1 == roomOrder.end()) return "";
    return *(it + 1);
}

void Game::gotoNextRoom() {
    std::string next = nextRoomName();
    if (next.empty()) {
        reportf(DiagLevel::Warning, "game", "room %s is the last of the room order; staying\n", current_.name.c_str());
        return;
    }
    gotoRoom(next);
}

void Game::gotoPreviousRoom() {
    auto it = std::find(roomOrder.begin(), roomOrder.end(), current_.name);
    if (it == roomOrder.end() || it == roomOrder.begin()) {
        reportf(DiagLevel::Warning, "game", "room %s has no previous room; staying\n", current_.name.c_str());
        return;
    }
    gotoRoom(*(it - 1));
}

void Game::restartRoom() { gotoRoom(current_.name); }

bool Game::start(const std::string& firstRoom, std::string& error) {
    return enterRoom(firstRoom, error);
}

void Game::changeRoom() {
    roomChangePending = false;
    std::string error;
    std::string target = pendingRoom;
    if (!findRoom(target, error)) {
        reportf(DiagLevel::Warning, "game", "cannot go to room '%s': %s\n", target.c_str(), error.c_str());
        return;
    }
    leaveRoom();
    // A room change is a moment the player expects progress to be safe.
    IniStore::flushAll(IniStore::kRoomChangeWait);
    enterRoom(target, error);
}

void Game::leaveRoom() {
    phase([](Entity& e) { e.onRoomEnd(); });
    std::vector<std::unique_ptr<Entity>> stay, kept;
    for (auto& e : entities) {
        if (e->dead) continue;
        if (e->persistent) {
            stay.push_back(std::move(e));
        } else {
            kept.push_back(std::move(e));
        }
    }
    entities.clear();
    for (auto& list : byKind) list.clear();
    active.clear();
    resumed.clear();
    restingAwake.clear();
    moved.clear();
    for (auto& e : kept) {
        e->inActive = e->inMovedList = e->inGrid = e->inResting = false;
        e->boxValid = false;
    }
    if (current_.persistent) {
        KeptRoom& k = keptRooms[current_.name];
        k.room = current_;
        k.entities = std::move(kept);
    }
    kept.clear();  // a room that is not kept ends its entities here
    for (auto& e : stay) {
        e->inActive = e->inMovedList = e->inGrid = e->inResting = false;
        e->boxValid = false;
        e->slot = entities.size();
        byKind[(size_t)e->kind].push_back(e.get());
        entities.push_back(std::move(e));
    }
}

bool Game::enterRoom(const std::string& name, std::string& error) {
    if (!findRoom(name, error)) return false;
    const RoomData& data = roomData[name];
    auto kept = keptRooms.find(data.name);
    bool fresh = kept == keptRooms.end();
    // Entities carried over (persistent ones) go back into the lists.
    std::vector<std::unique_ptr<Entity>> carried = std::move(entities);
    entities.clear();
    if (fresh) {
        current_ = Room{};
        current_.name = data.name;
    } else {
        current_ = kept->second.room;
        for (auto& e : kept->second.entities) carried.push_back(std::move(e));
        keptRooms.erase(kept);
    }
    for (auto& list : byKind) list.clear();
    active.clear();
    resumed.clear();
    restingAwake.clear();
    moved.clear();
    std::stable_sort(carried.begin(), carried.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
    if (fresh) {
        current_.width = data.width;
        current_.height = data.height;
    }
    grid.reset(current_.width, current_.height);
    for (auto& e : carried) {
        Entity* raw = e.get();
        raw->slot = entities.size();
        raw->inActive = raw->inGrid = raw->inMovedList = raw->inResting = false;
        byKind[(size_t)raw->kind].push_back(raw);
        entities.push_back(std::move(e));
        if (!raw->isSuspended) resumed.push_back(raw);
        grid.insert(raw);
    }
    activeStale = true;
    if (fresh) buildRoom(data);
    if (fresh && !data.start.empty()) {
        auto it = roomStarts().find(data.start);
        if (it != roomStarts().end()) it->second(*this);
        else reportf(DiagLevel::Warning, "game", "room %s: unknown start routine '%s'\n", data.name.c_str(), data.start.c_str());
    }
    phase([](Entity& e) { e.onRoomStart(); });
    return true;
}

void Game::buildRoom(const RoomData& data) {
    Room& r = current_;
    r.speed = data.speed > 0 ? data.speed : 60;
    r.persistent = data.persistent;
    r.view.w = data.viewWidth > 0 ? data.viewWidth : std::min(data.width, kScreenWidth);
    r.view.h = data.viewHeight > 0 ? data.viewHeight : std::min(data.height, kScreenHeight);
    r.view.portW = (int)r.view.w;
    r.view.portH = (int)r.view.h;
    r.view.borderX = data.viewBorderX;
    r.view.borderY = data.viewBorderY;
    r.view.follow = kNoKind;
    if (!data.viewFollow.empty()) {
        r.view.follow = Kinds::registry().find(data.viewFollow);
        if (r.view.follow == kNoKind)
            reportf(DiagLevel::Warning, "game", "room %s: view_follow names unknown kind '%s'\n", data.name.c_str(),
                         data.viewFollow.c_str());
    }
    for (const BackgroundData& b : data.backgrounds) {
        if (b.layer < 0 || b.layer > 3) continue;
        BackgroundLayer& l = r.backgrounds[(size_t)b.layer];
        if (assets.findSprite(b.image) == kNoSprite) {
            reportf(DiagLevel::Warning, "game", "room %s: background %d: no image named '%s'; drawn as a placeholder\n",
                         data.name.c_str(), b.layer, b.image.c_str());
            SpriteInfo missing;
            missing.name = b.image;
            missing.placeholder = true;
            assets.addSprite(missing);
        }
        l.sprite = assets.sprite(b.image);
        l.x = b.x;
        l.y = b.y;
        l.repeatX = b.repeatX;
        l.repeatY = b.repeatY;
        l.visible = b.visible;
    }
    r.tileLayers = data.tileLayers;
    r.paths = data.paths;
    for (const TileLayerData& t : data.tileLayers) reportUndrawableTiles(data.name, t);

    // Walls of solid tile layers: one invisible entity per tile.
    for (const TileLayerData& t : data.tileLayers) {
        if (!t.solid) continue;
        KindId k = Kinds::registry().find(t.solidKind);
        if (k == kNoKind) {
            reportf(DiagLevel::Warning, "game", "room %s: tile layer '%s' names unknown kind '%s'\n", data.name.c_str(),
                         t.name.c_str(), t.solidKind.c_str());
            continue;
        }
        for (int row = 0; row < t.rows; ++row)
            for (int col = 0; col < t.columns; ++col) {
                if (t.frames[(size_t)(row * t.columns + col)] < 0) continue;
                Entity* e = insert(makeEntity(k), t.offsetX + col * t.tileWidth,
                                   t.offsetY + row * t.tileHeight);
                if (e->sprite != kNoSprite) {
                    const SpriteInfo& s = assets.info(e->sprite);
                    e->imageXscale = (double)t.tileWidth / s.width;
                    e->imageYscale = (double)t.tileHeight / s.height;
                }
                e->visible = false;
                e->onCreate();
            }
    }

    for (const PlacedObject& o : data.objects) {
        KindId k = Kinds::registry().find(o.kind);
        if (k == kNoKind) {
            reportf(DiagLevel::Warning, "game", "room %s: object %d: unknown kind '%s', skipped\n", data.name.c_str(), o.id,
                         o.kind.c_str());
            continue;
        }
        Entity* e = insert(makeEntity(k), o.x, o.y);
        if (e->sprite != kNoSprite) {
            const SpriteInfo& s = assets.info(e->sprite);
            if (o.width != 0) e->imageXscale = o.width / s.width;
            if (o.height != 0) e->imageYscale = o.height / s.height;
        }
        e->imageAngle = -o.rotation;
        e->onCreate();
        if (e->dead) continue;
        std::string why;
        for (const Setting& s : o.settings)
            if (!e->applySetting(s, &why))
                reportf(DiagLevel::Warning, "game", "room %s: object %d (%s): setting '%s' skipped: %s\n", data.name.c_str(),
                             o.id, o.kind.c_str(), s.name.c_str(), why.c_str());
    }
    followView();
}

// Tiles that name no image, or frames the image does not have, would
// vanish or repeat other tiles without a word.
void Game::reportUndrawableTiles(const std::string& room, const TileLayerData& t) {
    bool anyTile = std::any_of(t.frames.begin(), t.frames.end(), [](int f) { return f >= 0; });
    if (!anyTile) return;
    SpriteId img = assets.findSprite(t.image);
    if (img == kNoSprite) {
        reportf(DiagLevel::Warning, "game", "room %s: tile layer '%s': no image named '%s'; its tiles are not drawn\n",
                     room.c_str(), t.name.c_str(), t.image.c_str());
        return;
    }
    int frames = std::max(1, assets.info(img).frames);
    long long beyond = std::count_if(t.frames.begin(), t.frames.end(), [&](int f) { return f >= frames; });
    if (beyond > 0)
        reportf(DiagLevel::Warning, "game",
                     "room %s: tile layer '%s': %lld tiles past the last of the %d frames of image '%s'; "
                     "drawn as other frames\n",
                     room.c_str(), t.name.c_str(), beyond, frames, t.image.c_str());
}

const PathData* Game::path(const std::string& name) const {
    for (const PathData& p : current_.paths)
        if (p.name == name) return &p;
    return nullptr;
}

// ---------------------------------------------------------------- sound

void Game::playSound(const std::string& name, int priority, bool loop) {
    soundsStarted.push_back(name);
    if (!audio) return;
    const SoundInfo* s = assets.sound(name);
    if (!s) {
        static std::set<std::string> reported;
        if (reported.insert(name).second)
            reportf(DiagLevel::Warning, "game", "assets: no sound named '%s'\n", name.c_str());
        SoundInfo missing;
        missing.name = name;
        audio->play(missing, priority, loop);
        return;
    }
    audio->play(*s, priority, loop);
}

void Game::stopSound(const std::string& name) {
    if (audio) audio->stop(name);
}
void Game::stopAllSounds() {
    if (audio) audio->stopAll();
}
void Game::pauseAllSounds() {
    if (audio) audio->pauseAll();
}
void Game::resumeAllSounds() {
    if (audio) audio->resumeAll();
}
bool Game::soundPlaying(const std::string& name) const { return audio && audio->isPlaying(name); }

}  // namespace bh
