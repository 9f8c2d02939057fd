// A sign explaining the desktop controls; phones have on-screen keys instead.
// It shows the keys the player bound (the first of each action's keys): the
// drawn sign as it is for the default keys, else its board with keycaps and
// words written on it.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Sign_Controls : public Entity {
public:
    void onCreate() override;
    void onDraw(Draw& d) override;
};

// A key's name as a sign's keycap holds it (at most five letters: "ESC",
// "BKSP", "<" for the left arrow); "" for a key without one.
std::string signKeyName(int code);

}  // namespace bh
