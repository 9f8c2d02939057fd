#include "game/shell/Obj_Pausa_SkipLvl.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/diagnostics.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/progress/level_completion.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_KIND(Obj_Pausa_SkipLvl, Obj_ParentPauseMenu, "Spr_Pausa_SkipLvl", -20010, false);

namespace {
constexpr std::array<double, 8> kSkipCosts = {100, 250, 500, 1000, 1500, 2000, 2500, 3000};
constexpr double kCostDy = 40;
constexpr const char* kMoreLevelsSoon = "MoreLvlsSoon";
constexpr const char* kCompleted = "the level is completed";

std::string wholeNumber(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
}
}  // namespace

std::optional<double> skipCost(int chapter) {
    if (chapter < 1 || chapter > static_cast<int>(kSkipCosts.size())) return std::nullopt;
    return kSkipCosts[static_cast<size_t>(chapter - 1)];
}

std::string whyNoSkip(Game& g, const std::string& key) {
    if (key == kMoreLevelsSoon) return "there are no more levels to skip to";
    std::optional<LevelKeyParts> parts = parseLevelKey(key);
    if (!parts || !skipCost(parts->chapter)) return "'" + key + "' is no level with a price";
    SaveAccess save(g);
    if (save.readReal("Completed", key, 0) == 1) return kCompleted;
    save.close();
    const std::string next = g.nextRoomName();
    if (next.empty() || !roomExists(g, next)) return "no next room follows it in the room order";
    return "";
}

void Obj_Pausa_SkipLvl::onCreate() {
    animSpeed = 0;
    levelKey = levelKeyOfRoom(game().room().name);
    const std::string why = whyNoSkip(game(), levelKey);
    if (!why.empty()) {
        // Quiet for the rooms that never offer one and for a completed level,
        // which is the common case; a level that should offer one says why.
        if (parseLevelKey(levelKey) && why != kCompleted)
            reportf(DiagLevel::Warning, "shell", "Obj_Pausa_SkipLvl in %s: no skip, %s\n",
                    game().room().name.c_str(), why.c_str());
        destroy();
        return;
    }
    cost = *skipCost(parseLevelKey(levelKey)->chapter);
}

void Obj_Pausa_SkipLvl::onDraw(Draw& d) {
    d.self(*this);
    d.setFont("Font_Default");
    d.setColor(kWhite);
    d.setAlpha(1);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(x, y + kCostDy * imageYscale, "COST: " + wholeNumber(cost));
}

// The money and the completed mark are written in one access, and only when
// the game can move on: money is never taken for staying put.
void Obj_Pausa_SkipLvl::onClick() {
    Game& g = game();
    Globals& vars = globals(game());
    if (vars.Money < cost) return;
    const std::string why = whyNoSkip(g, levelKey);
    if (!why.empty()) {
        reportf(DiagLevel::Warning, "shell", "Obj_Pausa_SkipLvl in %s: no skip, %s\n", g.room().name.c_str(),
                why.c_str());
        return;
    }
    vars.Money -= cost;
    SaveAccess save(game());
    save.write("Config", "Money", vars.Money);
    save.write("Completed", levelKey, 1);
    if (!save.close())
        reportf(DiagLevel::Warning, "shell", "Obj_Pausa_SkipLvl: the save file could not be written\n");
    // The pause ends here: a piece of music paused with the level plays on
    // in the next one when it is that level's music too, and otherwise the
    // next level stops it and starts its own, so no level starts silent.
    g.resumeAllSounds();
    g.room().persistent = false;
    g.gotoNextRoom();
}

void Obj_Pausa_SkipLvl::fields(FieldList& f) {
    f.add("levelKey", levelKey);
    f.add("cost", cost);
}

}  // namespace bh
