// The entity table: creating, destroying and finding entities, the
// collision queries on the grid, and suspension.
#include "engine/game.h"

#include <algorithm>
#include <cmath>

#include "engine/diagnostics.h"

namespace bh {

// ---------------------------------------------------------------- entities

std::unique_ptr<Entity> Game::makeEntity(KindId k) {
    std::unique_ptr<Entity> e = Kinds::registry().info(k).make();
    e->kind = k;
    return e;
}

// Ids only grow, so appending keeps each list in `byKind` in creation order. The entity is not put
// in `active` directly: it waits in `resumed` until refreshActive() merges it.
Entity* Game::insert(std::unique_ptr<Entity> e, double px, double py) {
    Entity* raw = e.get();
    const KindInfo& k = Kinds::registry().info(raw->kind);
    raw->world = this;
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
    // Runs once the entity is in the table with its position and defaults set, so the handler can
    // change them or be found by lookups. If it destroys the entity, the pointer returned is to a
    // dead one.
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
}

std::vector<std::unique_ptr<Entity>> Game::takeEntities() {
    for (auto& e : entities) settle(e.get());  // the last room's suspension, kept as it was
    blanket_ = Blanket{};
    blanket_.stamp = ++awakeStamp;
    std::vector<std::unique_ptr<Entity>> taken = std::move(entities);
    entities.clear();
    for (auto& list : byKind) list.clear();
    active.clear();
    resumed.clear();
    moved.clear();
    for (auto& e : taken) {
        e->inActive = e->inMovedList = e->inGrid = false;
        e->settledAt = blanket_.stamp;
        e->boxValid = false;
    }
    return taken;
}

void Game::destroy(Entity* e) {
    if (!e || e->dead) return;
    // Set before the handler runs, so a nested destroy() of the same entity returns at once and
    // lookups no longer find it. It leaves the table only after the handler is done.
    e->dead = true;
    e->onDestroy();
    detach(e);
}

Entity* Game::first(KindId k) const {
    Entity* best = nullptr;
    if (k < 0) return nullptr;
    for (KindId kind : Kinds::registry().family(k))
        for (Entity* e : byKind[(size_t)kind])
            if (!e->dead && !asleep(e) && (!best || e->id < best->id)) {
                best = e;
                break;  // lists are in creation order
            }
    return best;
}

std::vector<Entity*> Game::all(KindId k, bool includeSuspended) const {
    std::vector<Entity*> out;
    if (k == kAnyKind) {
        for (auto& e : entities)
            if (!e->dead && (includeSuspended || !asleep(e.get()))) out.push_back(e.get());
    } else if (k >= 0) {
        for (KindId kind : Kinds::registry().family(k))
            for (Entity* e : byKind[(size_t)kind])
                if (!e->dead && (includeSuspended || !asleep(e))) out.push_back(e);
    }
    std::sort(out.begin(), out.end(), idOrder);
    return out;
}

int Game::count(KindId k) const {
    int n = 0;
    if (k < 0) return 0;
    for (KindId kind : Kinds::registry().family(k))
        for (Entity* e : byKind[(size_t)kind])
            if (!e->dead && !asleep(e)) ++n;
    return n;
}

Entity* Game::byId(int id) const {
    for (auto& e : entities)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

// ---------------------------------------------------------------- collisions

void Game::noteMoved(Entity* e) {
    // Lists are kept by the root of the kind's family, so a query for a parent or a child kind
    // flushes the same list and misses no relative that moved.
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
        if (e == except || e->dead || asleep(e) || !kinds.isA(e->kind, k)) return;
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
        if (e == except || e->dead || (best && e->id > best->id) || asleep(e)) return;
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
        if (e->dead || (best && e->id > best->id) || !kinds.isA(e->kind, k) || asleep(e)) return;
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
        // Distance is between positions, not boxes. The strict comparison over a list in id order
        // gives a tie to the lowest id.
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

void Game::settle(const Entity* e) const {
    if (!e->isResting || e->settledAt == blanket_.stamp) return;
    e->settledAt = blanket_.stamp;
    switch (blanket_.kind) {
        case Blanket::Kind::None: return;
        case Blanket::Kind::All: e->isSuspended = e != blanket_.keeper; return;
        case Blanket::Kind::Outside: {
            const Box& b = e->bbox();
            bool awake = e == blanket_.keeper ||
                         (b.empty() ? blanket_.region.contains(b.left, b.top) : b.overlaps(blanket_.region));
            const Kinds& kinds = Kinds::registry();
            for (KindId k : blanket_.awake) awake = awake || (k >= 0 && kinds.isA(e->kind, k));
            e->isSuspended = !awake;
            return;
        }
    }
}

void Game::suspend(Entity* e) {
    if (!e || e->dead) return;
    settle(e);
    if (e->isSuspended) return;
    e->isSuspended = true;
    activeStale = true;
}

void Game::resume(Entity* e) {
    if (!e || e->dead) return;
    settle(e);
    if (!e->isSuspended) return;
    e->isSuspended = false;
    if (!e->isResting) resumed.push_back(e);
    activeStale = true;
}

// Resting entities are left out: the blanket record says what they are.
void Game::suspendAll(const Entity* except) {
    blanket_.kind = Blanket::Kind::All;
    blanket_.stamp = ++awakeStamp;
    blanket_.keeper = except;
    for (Entity* e : active)
        if (e != except && !e->isResting) suspend(e);
    for (Entity* e : resumed)
        if (e != except && !e->isResting) suspend(e);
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
template <class F> void Game::forEachInRegion(const Box& region, bool withResting, F&& fn) {
    auto inside = [&](const Entity* e) {
        const Box& b = e->bbox();
        return b.empty() ? region.contains(b.left, b.top) : b.overlaps(region);
    };
    grid.query(
        region, kAnyKind,
        [&](Entity* e) {
            if (!e->dead && !e->inMovedList && inside(e)) fn(e);
        },
        withResting);
    for (auto& list : moved)
        for (Entity* e : list)
            if (!e->dead && (withResting || !e->isResting) && inside(e)) fn(e);
}

void Game::resumeRegion(const Box& region) {
    std::vector<Entity*> found;
    forEachInRegion(region, true, [&](Entity* e) {
        if (asleep(e)) found.push_back(e);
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
    blanket_.kind = Blanket::Kind::Outside;
    blanket_.stamp = stamp;
    blanket_.region = region;
    blanket_.keeper = keeper;
    blanket_.awake = awake;  // keeps its room: no allocation a frame
    waking.clear();
    auto keep = [&](Entity* e) {
        if (e->dead || e->isResting || e->awakeMark == stamp) return;
        e->awakeMark = stamp;
        if (e->isSuspended) waking.push_back(e);
    };
    forEachInRegion(region, false, keep);
    for (KindId k : awake)
        if (k >= 0)
            for (KindId kind : Kinds::registry().family(k))
                for (Entity* e : byKind[(size_t)kind]) keep(e);
    auto sleepUnlessKept = [&](Entity* e) {
        if (e != keeper && !e->dead && !e->isResting && !e->isSuspended && e->awakeMark != stamp) suspend(e);
    };
    for (Entity* e : active) sleepUnlessKept(e);
    for (Entity* e : resumed) sleepUnlessKept(e);
    for (Entity* e : waking) resume(e);
}

// From now on its suspension is settled when asked, and it waits in its
// family's layer of resting entities, which the per-frame region walks skip.
void Game::noteResting(Entity* e) {
    settle(e);
    e->settledAt = blanket_.stamp;
    e->isResting = true;
    if (e->inGrid) {
        grid.remove(e);
        grid.insert(e);
    }
    activeStale = true;
}

// Resting, suspended and dead entities leave the active list. `active`
// stays in id order: newcomers are sorted and merged in.
void Game::refreshActive() {
    if (!activeStale) return;
    size_t keep = 0;
    for (Entity* e : active) {
        if (e->dead || e->isSuspended || e->isResting) {
            e->inActive = false;
            continue;
        }
        active[keep++] = e;
    }
    active.resize(keep);
    for (Entity* e : resumed) {
        if (e->dead || e->isSuspended || e->isResting) continue;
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

}  // namespace bh
