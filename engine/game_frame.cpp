// One frame: the phases every active entity goes through, in order, and the
// engine's own work between them (timers, keys, motion, collisions,
// animation).
#include "engine/game.h"

#include <algorithm>
#include <cmath>

#include "engine/game_phase.h"

namespace bh {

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
        if (self == ended || self->isSuspended || asleep(other)) continue;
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

void Game::step() {
    if (ended) return;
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

}  // namespace bh
