/*
 * Draws the boss's status from live state: the lives are read from the hands themselves at each
 * draw, so no copy has to be kept in step, and the display removes itself once the boss is gone.
 */
#include "game/enemies/Obj_Boss0_Controller.h"

#include "game/enemies/Obj_Boss0.h"
#include "game/enemies/Obj_Boss0_HandL.h"
#include "game/enemies/Obj_Boss0_HandR.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss0_Controller, "", -100, false);

namespace {
constexpr double kHeartsY = 320, kNameY = 260, kHandLabelY = 290;
constexpr double kHeartStep = 28;
constexpr double kRightHeartsFrom = -140, kLeftHeartsFrom = 28;  // from the room's middle
constexpr double kHandLabelOffset = 85;

// A hand that no longer exists counts as 0 lives, which leaves its row empty.
int livesOf(const Game& g, KindId hand) {
    auto* h = dynamic_cast<const Boss0Hand*>(g.first(hand));
    return h ? h->Lives : 0;
}
}  // namespace

void Obj_Boss0_Controller::onUpdate() {
    if (!game().exists(kindOf<Obj_Boss0>())) destroy();
}

void Obj_Boss0_Controller::onDraw(Draw& d) {
    Game& g = game();
    if (!g.exists(kindOf<Obj_Boss0>())) return;
    double middle = g.room().width / 2.0;
    // i starts at 1, so three lives put hearts at -112, -84 and -56 from the middle, centred
    // almost exactly over the label at -85.
    for (int i = 1; i <= livesOf(g, kindOf<Obj_Boss0_HandR>()); ++i)
        d.sprite("Spr_Heart", 0, middle + kRightHeartsFrom + kHeartStep * i, kHeartsY);
    for (int i = 1; i <= livesOf(g, kindOf<Obj_Boss0_HandL>()); ++i)
        d.sprite("Spr_Heart", 0, middle + kLeftHeartsFrom + kHeartStep * i, kHeartsY);
    d.setFont("Font_Default");
    d.setColor(kWhite);
    d.setAlpha(1);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(middle, kNameY, "VOVOVIVE");
    d.text(middle - kHandLabelOffset, kHandLabelY, "HAND");
    d.text(middle + kHandLabelOffset, kHandLabelY, "HAND");
}

}  // namespace bh
