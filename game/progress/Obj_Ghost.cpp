#include "game/progress/Obj_Ghost.h"

#include "engine/diagnostics.h"
#include "game/base/PlayerBody.h"
#include "game/base/player_settings.h"
#include "game/core/level_visit.h"
#include "game/progress/level_completion.h"

namespace bh {

// Behind the player (depth 0), which is drawn after it.
BH_ROOT_KIND(Obj_Ghost, "", 1, false);
BH_KEEP_AWAKE(Obj_Ghost);  // it follows its path wherever the view is

namespace {

struct GhostRace {
    bool pending = false;  // a ghost is to be made on the visit's first frame
    KeptRun run;
    bool pumping = false;
};

GhostRace& ghostRace(Game& g) { return g.services().get<GhostRace>(); }

void readyGhost(Game& g) {
    GhostRace& r = ghostRace(g);
    r.pending = false;
    r.run = KeptRun{};
    const LevelVisits& v = levelVisits(g);
    const PlayerSettings* s = findPlayerSettings(g);
    if (!v.inVisit || !s || !s->ghost || watching(g) || g.room().fromOutside) return;
    const std::string key = levelKeyOfRoom(v.room);
    if (!keptRunExists(g, key)) return;
    std::string error;
    KeptRun run;
    if (readKeptRun(g, key, run, error) != RunRead::Ok) {
        reportf(DiagLevel::Warning, "runs", "no ghost: %s\n", error.c_str());
        return;
    }
    if (run.ghost.empty()) return;
    r.run = std::move(run);
    r.pending = true;
    if (!r.pumping) {
        g.addFramePump([&g] {
            GhostRace& race = ghostRace(g);
            if (!race.pending || g.room().name != race.run.room) return;
            race.pending = false;
            auto* ghost = g.create<Obj_Ghost>(0, 0);
            if (!ghost) return;
            ghost->firstFrame = levelVisits(g).firstFrame;
            for (const std::string& name : race.run.ghostImages) ghost->images.push_back(g.assets.findSprite(name));
            ghost->path = std::move(race.run.ghost);
            ghost->onEndUpdate();  // in place for the first frame's draw
        });
        r.pumping = true;
    }
}

BH_LEVEL_VISIT(readyGhost);

}  // namespace

void Obj_Ghost::onCreate() { traceOnlyWhenAsked = true; }

const GhostFrame* Obj_Ghost::now() const {
    const long long i = game().frameNumber() - firstFrame;
    if (i < 0 || i >= (long long)path.size() || !path[(size_t)i].present) return nullptr;
    return &path[(size_t)i];
}

void Obj_Ghost::onEndUpdate() {
    const GhostFrame* f = now();
    shown = f != nullptr;
    if (!f) return;
    x = f->x;
    y = f->y;
}

void Obj_Ghost::onDraw(Draw& d) {
    const GhostFrame* f = now();
    if (!f || f->image >= (int)images.size() || images[(size_t)f->image] == kNoSprite) return;
    d.sprite(images[(size_t)f->image], f->frame, f->x, f->y, f->facing, 1, 0, kWhite, kGhostAlpha);
}

void Obj_Ghost::fields(FieldList& f) { f.add("shown", shown); }

}  // namespace bh
