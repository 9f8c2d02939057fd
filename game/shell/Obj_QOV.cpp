#include "game/shell/Obj_QOV.h"

#include "game/base/build_settings.h"

namespace bh {

BH_ROOT_KIND(Obj_QOV, "Spr_QOV", -20, false);

namespace {
constexpr double kFadedWithoutSite = 0.45;
}

void Obj_QOV::onClick() {
    const std::string& site = buildSettings(game()).studioSite;
    if (!site.empty()) game().system().openUrl(site);
}

void Obj_QOV::onDraw(Draw& d) {
    const bool hasSite = !buildSettings(game()).studioSite.empty();
    d.sprite(sprite, frame, x, y, imageXscale, imageYscale, imageAngle, imageBlend,
             imageAlpha * (hasSite ? 1 : kFadedWithoutSite));
}

}  // namespace bh
