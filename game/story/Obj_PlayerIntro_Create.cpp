#include "game/story/Obj_PlayerIntro_Create.h"

#include "game/base/save_file.h"
#include "game/story/Obj_PlayerIntro_Cubernaut.h"
#include "game/story/Obj_PlayerIntro_Ferrow.h"
#include "game/story/Obj_PlayerIntro_Glimp.h"
#include "game/story/Obj_PlayerIntro_Lumvik.h"
#include "game/story/Obj_PlayerIntro_Rask.h"
#include "game/story/Obj_PlayerIntro_Tobo.h"
#include "game/story/Obj_PlayerIntro_Vindle.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerIntro_Create, "", 0, false);

namespace {
constexpr int kMakeTimer = 0, kMakeAfter = 3;

struct OwnedCharacter {
    const char* key;  // in the save file's Characters section
    KindId (*kind)();
};
constexpr OwnedCharacter kBought[] = {
    {"Rask", kindOf<Obj_PlayerIntro_Rask>},           {"Glimp", kindOf<Obj_PlayerIntro_Glimp>},
    {"Cubernaut", kindOf<Obj_PlayerIntro_Cubernaut>}, {"Ferrow", kindOf<Obj_PlayerIntro_Ferrow>},
    {"Vindle", kindOf<Obj_PlayerIntro_Vindle>},       {"Lumvik", kindOf<Obj_PlayerIntro_Lumvik>},
};
}  // namespace

std::vector<KindId> paradeKindsOwned(Game& g) {
    std::vector<KindId> kinds = {kindOf<Obj_PlayerIntro_Tobo>()};
    SaveAccess save(g);
    for (const OwnedCharacter& c : kBought)
        if (save.readReal("Characters", c.key, 0) == 1) kinds.push_back(c.kind());
    return kinds;
}

void Obj_PlayerIntro_Create::onCreate() {
    visible = false;
    setTimer(kMakeTimer, kMakeAfter);
}

void Obj_PlayerIntro_Create::onTimer(int slot) {
    if (slot != kMakeTimer) return;
    for (KindId k : paradeKindsOwned(game())) game().create(k, x, y);
}

}  // namespace bh
