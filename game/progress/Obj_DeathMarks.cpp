#include "game/progress/Obj_DeathMarks.h"

#include <algorithm>

#include "game/base/PlayerBody.h"
#include "game/core/Obj_Controller.h"
#include "game/core/level_visit.h"
#include "game/core/oCamera.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/progress/level_completion.h"

namespace bh {

BH_ROOT_KIND(Obj_DeathMarks, "", -100000, false);
BH_KEEP_AWAKE(Obj_DeathMarks);  // drawn wherever the view goes

namespace {

constexpr Color kHeatColour{230, 30, 20};
constexpr Color kMarkColour{120, 0, 10};
constexpr double kHeatRadius = 18, kHeatAlpha = 0.22;  // screen pixels
constexpr double kMarkRadius = 3;

struct DeathMapState {
    bool active = false;
    std::string room;
    bool shown = false;
    bool pumping = false;
};

DeathMapState& deathMap(Game& g) { return g.services().get<DeathMapState>(); }

// The level's first frame of the death map: everything that moves the view
// goes, the view takes in the whole room, and the heat goes on top.
void showDeathMap(Game& g) {
    DeathMapState& m = deathMap(g);
    if (!m.active || m.shown || g.room().name != m.room) return;
    m.shown = true;
    for (PlayerBody* p : allPlayers(g)) p->destroy();
    for (Entity* c : g.all(kindOf<oCamera>(), true)) c->destroy();
    for (Entity* c : g.all(kindOf<Obj_Controller>(), true)) c->visible = false;  // no HUD
    View& v = g.room().view;
    const double scale = std::min(v.portW / (double)g.room().width, v.portH / (double)g.room().height);
    v.follow = kNoKind;
    v.x = v.y = 0;
    v.w = v.portW / scale;
    v.h = v.portH / scale;
    v.angle = 0;
    auto* marks = g.create<Obj_DeathMarks>(0, 0);
    if (!marks) return;
    marks->marks = readDeathLog(g, levelKeyOfRoom(m.room));
    marks->heat = true;
    marks->scale = scale;
}

}  // namespace

void Obj_DeathMarks::onDraw(Draw& d) {
    d.setAlpha(1);
    if (heat) {
        d.setColor(kHeatColour);
        d.setAlpha(kHeatAlpha);
        for (const DeathMark& m : marks) d.circle(m.x, m.y, kHeatRadius / scale);
        d.setAlpha(1);
    }
    d.setColor(kMarkColour);
    for (const DeathMark& m : marks) d.circle(m.x, m.y, kMarkRadius / scale);
}

void Obj_DeathMarks::fields(FieldList& f) {
    f.add("heat", heat);
    f.add("scale", scale);
}

bool prepareDeathMap(Game& g, const std::string& key, std::string& room, std::string& error) {
    if (!parseLevelKey(key)) return error = "'" + key + "' is no level key (C<chapter>_Lvl<level>)", false;
    DeathMapState& m = deathMap(g);
    m = DeathMapState{true, "Room_" + key, false, m.pumping};
    if (!m.pumping) {
        g.addFramePump([&g] { showDeathMap(g); });
        m.pumping = true;
    }
    room = m.room;
    return true;
}

}  // namespace bh
