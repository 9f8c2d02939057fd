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

// Where the pause buttons stand in a view of `w` x `h` (offsets from the
// view's corner) and how large they are drawn. The menu is laid out for a
// 1280 x 720 view: there and in larger views the column of four stands at
// w / 2, 200, 150, 100 and 50 above the bottom, and the skip button at
// w / 1.25, 175 above it. A smaller view (the boss arena is 640 x 360) shrinks
// the buttons and their distances from the bottom by the same factor, so no
// two buttons ever overlap and every one stays inside the view.
struct PauseLayout {
    double scale = 1;
    double columnX = 0;
    double columnY[4] = {};  // resume, settings, chapters, exit
    double skipX = 0, skipY = 0;
};
PauseLayout pauseLayoutFor(double w, double h);

// Opens the pause menu in the running level, unless one is open already, one
// was closed this very frame (the release that closes it never opens it
// again) or an input-blocking fade is on screen.
void openPauseMenu(Game& g);

// Ends the pause: every entity and sound resumes, the room is no longer
// kept, and the pause menu with its buttons is removed.
void resumeFromPause(Game& g);

}  // namespace bh
