#include "game/enemies/Obj_Boss2_Controller.h"

#include "engine/draw.h"
#include "game/enemies/Obj_Boss2.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss2_Controller, "", -100, false);

void Obj_Boss2_Controller::onUpdate() {
    if (!game().exists(kindOf<Obj_Boss2>())) destroy();
}

void Obj_Boss2_Controller::onDraw(Draw& d) {
    auto* boss = static_cast<const Obj_Boss2*>(game().first(kindOf<Obj_Boss2>()));
    if (!boss) return;
    double middle = game().room().width / 2.0;
    for (int i = 1; i <= boss->Lives; ++i)
        d.sprite("Spr_Heart", 0, middle + kHeartsFrom + kHeartStep * i, kHeartsY);
    d.setFont("Font_Default");
    d.setColor(kBlack);
    d.setAlpha(1);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(middle, kNameY, "ICY");
}

}  // namespace bh
