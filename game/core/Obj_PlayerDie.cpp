#include "game/core/Obj_PlayerDie.h"

#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/core/Obj_Respawn.h"
#include "game/core/oCamera.h"
#include "game/core/oPlayer.h"

namespace bh {

BH_ROOT_KIND(Obj_PlayerDie, "", 0, false);

std::string deathSound(const std::string& type) {
    if (type == "CrushSound") return "S_SpikeDeath";
    if (type == "BurnSound") return "S_LavaDeath";
    if (type == "FallSound") return "S_FallDeath";
    return "";
}

// Life-time deaths: re-read from the file so that the file stays the truth,
// then written straight back.
static void countLifetimeDeath(Game& world) {
    Globals& g = globals(world);
    SaveAccess save(world);
    g.TotalDeaths = save.readReal("Config", "TotalDeaths", 0) + 1;
    save.write("Config", "TotalDeaths", g.TotalDeaths);
}

void Obj_PlayerDie::onCreate() {
    setTimer(0, kRespawnFrames);
    Type = "none";
    CanDoType = 1;
    globals(game()).Deaths += 1;
    // Fade blocks all over the level come back while nobody is there to
    // stand on them; the marker must be awake when the timer reads it.
    if (KindId fadePose = Kinds::registry().find("Obj_FadeBlockPose"); fadePose != kNoKind)
        game().resumeKind(fadePose);
    game().resumeKind(kindOf<Obj_Respawn>());
    countLifetimeDeath(game());
}

void Obj_PlayerDie::onBeginUpdate() {
    if (CanDoType != 1) return;
    CanDoType = 0;
    std::string sound = deathSound(Type);
    if (!sound.empty()) game().playSound(sound, 1, false);
}

void Obj_PlayerDie::onTimer(int slot) {
    if (slot != 0) return;
    Game& g = game();
    if (oCamera* camera = g.first<oCamera>()) camera->Turned = 0;
    g.resumeKind(kindOf<Obj_Respawn>());
    auto* marker = static_cast<Obj_Respawn*>(g.first(kindOf<Obj_Respawn>()));
    // Never a second player: only one may live at a time.
    if (BringsPlayer && marker && !g.exists(marker->playerKind()))
        g.create(marker->playerKind(), marker->x, marker->y);
    // Its work is done: it stays in the room, idle, without costing a
    // frame's time, however many deaths a long play piles up.
    rest();
}

void Obj_PlayerDie::fields(FieldList& f) {
    f.add("Type", Type);
    f.add("CanDoType", CanDoType);
}

}  // namespace bh
