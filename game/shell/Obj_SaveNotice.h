// The small notice in the bottom-left corner of the screen that progress is
// not being saved, and why: another copy of the game owns the save file, the
// disk is full, the folder cannot be written... It exists only once there is
// something to tell (the watch below makes it), stays through room changes
// and goes when saving works again.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class SaveFile;

class Obj_SaveNotice : public Entity {
public:
    std::string text;  // what it shows; empty: nothing

    void onDrawOverlay(Draw& d) override;
    void fields(FieldList& f) override { f.add("text", text); }
};

// Why the world's progress is not being saved, or "" while it is.
std::string saveProblem(SaveFile& file);

// Looks at the save file between frames: puts the notice up when there is a
// problem (and, when another copy took the save file over during play, says
// so in a message box once), and takes it down once saving works again.
void watchSaveFile(Game& g);

}  // namespace bh
