// The scarf worn by some characters: a 4-point trail behind the player.
#pragma once

namespace bh {

class oPlayer;
class Draw;

void ScarfCreate(oPlayer& p);         // last step of the player's creation
void ScarfEndUpdate(oPlayer& p);      // after movement and the fall check
void ScarfDraw(oPlayer& p, Draw& d);  // before the player's image
void ScarfBreak(oPlayer& p);          // touching a teleporter: cut the ribbon

}  // namespace bh
