// A character preview of the split-screen set-up: the idle image of the
// character it shows, four times its size ("" shows nothing).
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_IdleCharactersShow : public Entity {
public:
    std::string Idle;

    void onDraw(Draw& d) override;
    void fields(FieldList& f) override { f.add("Idle", Idle); }
};

}  // namespace bh
