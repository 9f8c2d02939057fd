// The social controller: one entity from program start to its end, across
// all rooms, never put to sleep. It logs in to Game Jolt with the stored
// name and token, keeps the session alive with a ping every 30 seconds while
// logged in, hands out the jump and death awards every 40 frames, feeds the
// Google Play leaderboards on Android and answers Steam's screenshot key.
#pragma once

#include "engine/game.h"

namespace bh {

class Obj_Social_Controller : public Entity {
public:
    // Handles of the Game Jolt requests it waits for (0: none).
    int loginHandle = 0, sessionHandle = 0, pingHandle = 0;

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onAsync(const AsyncEvent& e) override;
    void onDraw(Draw&) override {}
    void fields(FieldList& f) override;

    // A login sent elsewhere (the Game Jolt button): its success stores the
    // name and token, opens the session and starts the pings.
    void watchLogin(int handle) { loginHandle = handle; }
};

// Makes the one social controller, unless there is one already.
void makeSocialController(Game& g);

// When the Steam client reports its screenshot key: saves the screen as
// "Brinkhop_Steam_Screenshot.png" in the save folder and sends it.
void Scr_Steam_Screenshot(Game& g);

}  // namespace bh
