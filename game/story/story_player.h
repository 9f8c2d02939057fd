// What the three story players share: Tobo with his blue scarf and the story
// images, the camera put on them at their creation and following them, and
// how one becomes the next at a story trigger.
#pragma once

#include "game/base/PlayerBody.h"

namespace bh {

// The story is Tobo's whatever character is picked: his images, his blue
// scarf, idle images at 0.1.
void storyImages(PlayerBody& p);
// Makes the camera if there is none and puts the view on the player.
void placeStoryCamera(PlayerBody& p);
// The camera keeps the player in its dead zone (the view follows the camera).
void followStoryCamera(PlayerBody& p);
// The story goes on: a player of kind `next` appears where `p` stands,
// facing the same way, and `p` is gone. Returns the new player.
PlayerBody* becomeStoryPlayer(PlayerBody& p, KindId next);

}  // namespace bh
