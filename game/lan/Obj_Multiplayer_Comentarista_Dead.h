// The commentator: one of three voice lines, chosen with equal chances,
// played once on the machine whose own character just died. It ends two
// frames later; the line plays on.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Multiplayer_Comentarista_Dead : public Entity {
public:
    static constexpr int kEndTimer = 0, kEndFrames = 2;
    std::string line;  // the sound it chose
    void onCreate() override;
    void onTimer(int slot) override;
    void fields(FieldList& f) override;
};

}  // namespace bh
