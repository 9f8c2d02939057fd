// Game pads and on-screen keys become presses of the keyboard keys that
// every player kind reads (A, D, Space).
#pragma once

namespace bh {

class Game;
class Draw;

// At a player's creation: a direction or jump held through the pad at the
// moment of a death must not stay held in the next life.
void Scr_GamePad_Initalize(Game& g);
// Once per frame: pad 0's D-pad left/right hold A/D, its bottom face button
// presses Space. Keys the pad holds are let go when the pad is pulled out.
void Scr_GamePad_Simulate(Game& g);
// True while pad 0 holds `key` down (a direction held on the D-pad).
bool padHoldsKey(const Game& g, int key);
// Once per frame in an overlay draw: on Android, the three on-screen keys
// (registered once, handles in LeftKey, RightKey, JumpKey) and their images.
void Scr_AndroidVK(Game& g, Draw& d);

}  // namespace bh
