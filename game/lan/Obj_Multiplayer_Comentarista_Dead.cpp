#include "game/lan/Obj_Multiplayer_Comentarista_Dead.h"

#include <array>

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_Comentarista_Dead, "", 0, false);

namespace {

constexpr std::array<const char*, 3> kLines = {"S_Comentarista_Dead_0", "S_Comentarista_Dead_1",
                                               "S_Comentarista_Dead_2"};

}  // namespace

void Obj_Multiplayer_Comentarista_Dead::onCreate() {
    line = kLines[static_cast<size_t>(rng().irange(0, static_cast<long long>(kLines.size()) - 1))];
    game().playSound(line, 1, false);
    setTimer(kEndTimer, kEndFrames);
}

void Obj_Multiplayer_Comentarista_Dead::onTimer(int slot) {
    if (slot == kEndTimer) destroy();
}

void Obj_Multiplayer_Comentarista_Dead::fields(FieldList& f) { f.add("line", line); }

}  // namespace bh
