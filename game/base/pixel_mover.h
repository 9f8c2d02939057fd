// The one mover for everything that moves against solids: the player, push
// blocks, walkers, crawlers, the boss's hands. It goes a whole pixel at a
// time (and what is left of one last), so nothing is skipped however fast it
// goes and nothing sinks into what stops it.
#pragma once

#include <functional>

#include "engine/game.h"

namespace bh {

// -1, 0 or 1: the way a speed points.
inline double Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// How a mover steps.
struct PixelSteps {
    KindId stopsAt = kNoKind;  // entities of this kind (and its children) stop it
    // Before each step, climb a one-pixel step up or follow one down, as the
    // player walks (for horizontal moves only).
    bool followSteps = false;
    // What else stops a step, given the position the step would reach.
    std::function<bool(double x, double y)> alsoBlocked;
    // Runs before every step, the blocked one too.
    std::function<void()> beforeStep;
    // Runs when a step is blocked; the mover stops in front of it.
    std::function<void()> blocked;
};

// The most objects of one kind of mover (walkers, crawlers, push blocks) a
// room may place (BH_PLACED_LIMIT): packed on one spot, each one's tests meet
// all the others, and 500 of them still cost under 2 ms a frame.
inline constexpr int kMostMoversOfAKind = 500;

// The most pixels a mover walks in one frame in the room: its diagonal.
double MostPixelsPerFrame(const Game& g);

// Moves the entity along (dx, dy) (one of them -1 or 1, the other 0) by up to
// `distance`, and never more than the room's diagonal. A whole number of
// pixels moves in whole steps. Returns the distance moved: `distance` itself
// when nothing stopped it.
double MovePixels(Entity& e, double dx, double dy, double distance, const PixelSteps& how);

// One pixel of a walk in direction s (-1 or 1): climbs a one-pixel step of
// kind k up and follows a one-pixel step down.
void FollowStep(Entity& e, double s, KindId k);
// The same against solids, as the player does.
void FollowStep(Entity& e, double s);
// True when the entity would overlap a solid one pixel below its position.
bool OnGround(const Entity& e);
// Moves the entity one whole pixel at a time by (dx, dy) (one of them -1 or
// 1, the other 0), at most `pixels` times, and stops in front of the first
// solid. Returns the pixels moved.
int MoveUntilSolid(Entity& e, double dx, double dy, int pixels);
// The mover for anything that stops at entities of kind `k` and does nothing
// else on the way: up to `distance` along (dx, dy). Returns the distance
// moved: `distance` itself when nothing stopped it.
double MoveUntilMeeting(Entity& e, double dx, double dy, double distance, KindId k);

}  // namespace bh
