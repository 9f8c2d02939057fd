// The scarf worn by some characters: a 4-point trail behind the player.
#pragma once

namespace bh {

class PlayerBody;
class Draw;

void ScarfCreate(PlayerBody& p);         // last step of the player's creation
void ScarfEndUpdate(PlayerBody& p);      // after movement and the fall check
void ScarfDraw(PlayerBody& p, Draw& d);  // before the player's image
void ScarfBreak(PlayerBody& p);          // touching a teleporter: cut the ribbon

}  // namespace bh
