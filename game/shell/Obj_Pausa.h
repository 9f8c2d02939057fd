// The pause menu of a level. Escape, Backspace or the pad's start button
// opens it (through the level controller) and closes it again. While it is
// open everything else in the room is suspended and every sound is paused:
// the level clock stands still, a respawn waits, nothing moves. It covers the
// view in black with a swinging "PAUSED", the chapter, the level and the
// money, and holds the five pause buttons.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Pausa : public Entity {
public:
    double swingAngle = 0;  // the title's angle, -8 to +8 degrees
    int swingState = -1;    // -1 swinging down, +1 swinging up
    std::string chapterText, levelText;

    void onCreate() override;
    void onBeginUpdate() override;
    void onKeyReleased(int code) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    int swingStep = 0;  // the angle in fifths of a degree
};

// The chapter and level a pause menu shows for a room: "2" and "10" for
// "Room_C2_Lvl10". A room that is not a level room (Room_MoreLvlsSoon, a
// test room) shows "-" for both.
struct PauseLabels {
    std::string chapter, level;
};
PauseLabels pauseLabelsFor(const std::string& roomName);

// Opens the pause menu in the running level, unless one is open already, one
// was closed this very frame (the release that closes it never opens it
// again) or an input-blocking fade is on screen.
void openPauseMenu(Game& g);

// Ends the pause: every entity and sound resumes, the room is no longer
// kept, and the pause menu with its buttons is removed.
void resumeFromPause(Game& g);

}  // namespace bh
