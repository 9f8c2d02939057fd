#include "game/fx/oParShadowCaster.h"

#include <algorithm>
#include <cmath>

namespace bh {

BH_ROOT_KIND(oParShadowCaster, "", 0, false);

namespace {
constexpr Color kDebugGreen{0, 128, 0};
constexpr double kDebugRing = 4;
constexpr double kTurn = 6.283185308;
}  // namespace

int oParShadowCaster::corners() const {
    return std::clamp(caster_point_count, 0, (int)std::min(caster_point_x.size(), caster_point_y.size()));
}

void oParShadowCaster::fields(FieldList& f) {
    f.add("caster_point_count", caster_point_count);
    f.add("caster_height", caster_height);
}

void Scr_QOV_LightEngine_caster_init_polygon(oParShadowCaster& self) {
    self.caster_point_count = 0;
    self.caster_point_x.clear();
    self.caster_point_y.clear();
    self.caster_height = oParShadowCaster::kDefaultHeight;
}

void Scr_QOV_LightEngine_caster_add_point(oParShadowCaster& self, double x, double y) {
    // Whatever a room set the count to, a new corner goes after the real ones.
    const int n = self.corners();
    if (n >= oParShadowCaster::kMostCorners) return;
    self.caster_point_x.resize((size_t)n);
    self.caster_point_y.resize((size_t)n);
    self.caster_point_x.push_back(x);
    self.caster_point_y.push_back(y);
    self.caster_point_count = n + 1;
}

void Scr_QOV_LightEngine_caster_init_sprite(oParShadowCaster& self) {
    Scr_QOV_LightEngine_caster_init_polygon(self);
    if (self.sprite == kNoSprite) return;
    const SpriteInfo& s = self.game().assets.info(self.sprite);
    const double ox = s.originX * self.imageXscale, oy = s.originY * self.imageYscale;
    const double w = s.width * self.imageXscale, h = s.height * self.imageYscale;
    Scr_QOV_LightEngine_caster_add_point(self, -ox, -oy);
    Scr_QOV_LightEngine_caster_add_point(self, -ox + w, -oy);
    Scr_QOV_LightEngine_caster_add_point(self, -ox + w, -oy + h);
    Scr_QOV_LightEngine_caster_add_point(self, -ox, -oy + h);
}

void Scr_QOV_LightEngine_caster_init_rectangle(oParShadowCaster& self, double left, double top, double right,
                                               double bottom) {
    Scr_QOV_LightEngine_caster_add_point(self, left, top);
    Scr_QOV_LightEngine_caster_add_point(self, right, top);
    Scr_QOV_LightEngine_caster_add_point(self, right, bottom);
    Scr_QOV_LightEngine_caster_add_point(self, left, bottom);
}

void Scr_QOV_LightEngine_caster_init_circle(oParShadowCaster& self, double radius, int fractions) {
    Scr_QOV_LightEngine_caster_init_polygon(self);
    fractions = std::min(fractions, oParShadowCaster::kMostCorners);
    if (fractions <= 0) return;
    const double m = kTurn / fractions;
    for (int i = 0; i < fractions; ++i)
        Scr_QOV_LightEngine_caster_add_point(self, std::cos(m * i) * radius, std::sin(m * i) * radius);
}

void Scr_QOV_LightEngine_caster_set_height(oParShadowCaster& self, double height) {
    self.caster_height = height;
}

void Scr_QOV_LightEngine_caster_draw_debug(oParShadowCaster& self, Draw& d) {
    const int n = self.corners();
    d.setColor(kDebugGreen);
    auto px = [&](int i) { return self.x + self.caster_point_x[(size_t)i]; };
    auto py = [&](int i) { return self.y + self.caster_point_y[(size_t)i]; };
    for (int i = 0; i < n; ++i) d.circle(px(i), py(i), kDebugRing, true);
    for (int i = 0; i + 1 < n; ++i) d.line(px(i), py(i), px(i + 1), py(i + 1), 1);
    if (n > 1) d.line(px(0), py(0), px(n - 1), py(n - 1), 1);
    d.setColor(kWhite);
}

}  // namespace bh
