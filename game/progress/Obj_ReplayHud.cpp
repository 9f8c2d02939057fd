#include "game/progress/Obj_ReplayHud.h"

#include <cmath>

#include "game/base/PlayerBody.h"
#include "game/core/Obj_Controller.h"
#include "game/progress/watch.h"

namespace bh {

BH_ROOT_KIND(Obj_ReplayHud, "", -10000, false);
BH_KEEP_AWAKE(Obj_ReplayHud);  // drawn wherever the view goes

namespace {
constexpr double kReplayY = 70, kNoteY = 100;
}  // namespace

void Obj_ReplayHud::onDrawOverlay(Draw& d) {
    const WatchState& s = watchState(game());
    const double time = s.run.time;
    const int hours = (int)std::floor(time / 3600);
    const int minutes = (int)std::floor((time - hours * 3600) / 60);
    const double seconds = time - hours * 3600 - minutes * 60;
    d.setFont("Font_Default");
    d.setAlpha(1);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.setColor(kWhite);
    d.text(game().room().overlayW / 2, kReplayY, "REPLAY " + hudTimeText(hours, minutes, seconds));
    const char* note = s.missedDoor ? kRunMissedDoorText : s.run.build != gameBuild() ? kRunOutOfDateText : nullptr;
    if (note) d.text(game().room().overlayW / 2, kNoteY, note);
}

}  // namespace bh
