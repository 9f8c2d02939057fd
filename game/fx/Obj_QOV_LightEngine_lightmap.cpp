#include "game/fx/Obj_QOV_LightEngine_lightmap.h"

#include <algorithm>
#include <cmath>

#include "game/base/PlayerBody.h"

namespace bh {

BH_ROOT_KIND(Obj_QOV_LightEngine_lightmap, "", Obj_QOV_LightEngine_lightmap::kDepth, false);
BH_KEEP_AWAKE(Obj_QOV_LightEngine_lightmap);

namespace {

constexpr double kLevelAmbient = 0.75;
constexpr double kMostRadius = Obj_QOV_LightEngine_lightmap::kLargestTarget;
// Where an edge's ends both lie outside the light, its shadow is pushed this
// many radii beyond them, so the far side of the shadow clears the lit circle.
constexpr double kFarPush = 2;

int side(int v) { return std::clamp(v, 1, Obj_QOV_LightEngine_lightmap::kLargestTarget); }

// A kind number as a room or a caller gave it: a kind there is, or none.
KindId knownKind(KindId k) { return k >= 0 && (size_t)k < Kinds::registry().size() ? k : kNoKind; }

void replaceTarget(DrawBackend& b, int& id, int w, int h) {
    if (id >= 0) b.freeTarget(id);
    id = b.createTarget(w, h);
}

bool knownSprite(const Game& g, int s) { return s >= 0 && (size_t)s < g.assets.spriteCount(); }

// The light as it shines, centred on (cx, cy) of the target drawn into.
void drawLight(Draw& d, const oParLight& light, double cx, double cy) {
    if (light.light_type == oParLight::kSpriteLight) {
        if (!knownSprite(light.game(), light.light_sprite)) return;
        d.sprite(light.light_sprite, light.light_sprite_index, cx, cy, 1, 1, light.light_rotation,
                 light.light_color, 1);
        return;
    }
    d.backend().circleGradient(cx, cy, std::min(light.light_radius, kMostRadius), light.light_color, kBlack,
                               1);
}

bool shines(const oParLight& light) {
    if (light.light_type == oParLight::kSpriteLight) return knownSprite(light.game(), light.light_sprite);
    return light.light_radius > 0 && std::isfinite(light.light_radius);
}

// How far from its centre a light can shine.
double lightReach(const oParLight& light) {
    if (light.light_type != oParLight::kSpriteLight) return std::min(light.light_radius, kMostRadius);
    const SpriteInfo& s = light.game().assets.info(light.light_sprite);
    return std::hypot(s.width, s.height);
}

// How far the caster's image can reach from its position, any way it turns.
double imageReach(const Entity& e) {
    if (!knownSprite(e.game(), e.sprite)) return 0;
    const SpriteInfo& s = e.game().assets.info(e.sprite);
    return std::hypot(s.width * e.imageXscale, s.height * e.imageYscale);
}

std::vector<oParLight*> lightsOf(const Game& g, KindId kind) {
    std::vector<oParLight*> out;
    if (knownKind(kind) == kNoKind) return out;
    for (Entity* e : g.all(kind))
        if (auto* l = dynamic_cast<oParLight*>(e); l && shines(*l)) out.push_back(l);
    return out;
}

std::vector<oParShadowCaster*> castersOf(const Game& g, KindId kind) {
    std::vector<oParShadowCaster*> out;
    if (knownKind(kind) == kNoKind) return out;
    for (Entity* e : g.all(kind))
        if (auto* c = dynamic_cast<oParShadowCaster*>(e)) out.push_back(c);
    return out;
}

void addTriangle(std::vector<Vertex>& list, double ax, double ay, double bx, double by, double cx,
                 double cy) {
    list.push_back(Vertex{ax, ay, kBlack, 1});
    list.push_back(Vertex{bx, by, kBlack, 1});
    list.push_back(Vertex{cx, cy, kBlack, 1});
}

struct Spot {
    double x, y;
};

// The point of the segment (x1, y1)-(x2, y2) nearest to (px, py).
Spot nearestOnSegment(double x1, double y1, double x2, double y2, double px, double py) {
    const double ex = x2 - x1, ey = y2 - y1, e2 = ex * ex + ey * ey;
    const double t = e2 > 0 ? std::clamp(((px - x1) * ex + (py - y1) * ey) / e2, 0.0, 1.0) : 0;
    return Spot{x1 + ex * t, y1 + ey * t};
}

// Cuts the triangles (three vertices each) to the square of half side `half`
// around (cx, cy): what lies outside would be drawn for nothing.
void clipToSquare(std::vector<Vertex>& tris, double cx, double cy, double half) {
    if (tris.empty()) return;
    const double lo[2] = {cx - half, cy - half}, hi[2] = {cx + half, cy + half};
    std::vector<Vertex> out;
    std::vector<Vertex> poly, next;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        poly.assign(tris.begin() + (long)t, tris.begin() + (long)t + 3);
        bool inside = true;
        for (const Vertex& v : poly) inside &= v.x >= lo[0] && v.x <= hi[0] && v.y >= lo[1] && v.y <= hi[1];
        if (!inside)
            for (int side = 0; side < 4 && !poly.empty(); ++side) {
                const int axis = side % 2;
                const bool low = side < 2;
                const double edge = low ? lo[axis] : hi[axis];
                auto in = [&](const Vertex& v) {
                    return low ? (axis ? v.y : v.x) >= edge : (axis ? v.y : v.x) <= edge;
                };
                next.clear();
                for (size_t i = 0; i < poly.size(); ++i) {
                    const Vertex& a = poly[i];
                    const Vertex& b = poly[(i + 1) % poly.size()];
                    if (in(a)) next.push_back(a);
                    if (in(a) != in(b)) {
                        const double av = axis ? a.y : a.x, bv = axis ? b.y : b.x;
                        const double k = (edge - av) / (bv - av);
                        next.push_back(
                            Vertex{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.color, a.alpha});
                    }
                }
                poly.swap(next);
            }
        for (size_t i = 1; i + 1 < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
    }
    tris.swap(out);
}

}  // namespace

// ---------------------------------------------------------------- the entity

void Obj_QOV_LightEngine_lightmap::onCreate() {
    const View& view = game().room().view;
    Scr_QOV_LightEngine_lightmap_init(*this, (int)view.w, (int)view.h);
    Scr_QOV_LightEngine_lightmap_set_ambient(*this, kLevelAmbient);
    Scr_QOV_LightEngine_lightmap_set_light_parent_object(*this, kindOf<oParLight>());
    Scr_QOV_LightEngine_lightmap_set_caster_parent_object(*this, kindOf<oParShadowCaster>());
    Scr_QOV_LightEngine_lightmap_set_shadows_enabled(*this, true);
    // Phones light without shadows: the shadow work grows with lights x casters.
    if (game().isAndroid()) Scr_QOV_LightEngine_lightmap_set_shadows_enabled(*this, false);
    Scr_QOV_LightEngine_lightmap_set_shadow_size(*this, kDefaultShadowSize);
    Scr_QOV_LightEngine_lightmap_move_with_view(*this, true);
}

void Obj_QOV_LightEngine_lightmap::onDraw(Draw& d) {
    Scr_QOV_LightEngine_lightmap_update(*this, d);
    Scr_QOV_LightEngine_lightmap_draw(*this, d);
}

void Obj_QOV_LightEngine_lightmap::freeTargets() {
    DrawBackend& b = game().drawBackend();
    if (lightmap_surface_id >= 0) b.freeTarget(lightmap_surface_id);
    if (lightmap_shadow_surface_id >= 0) b.freeTarget(lightmap_shadow_surface_id);
    lightmap_surface_id = lightmap_shadow_surface_id = -1;
}

void Obj_QOV_LightEngine_lightmap::fields(FieldList& f) {
    tracedAmbientColor =
        lightmap_ambient_color.r + lightmap_ambient_color.g * 256 + lightmap_ambient_color.b * 65536;
    f.add("lightmap_width", lightmap_width);
    f.add("lightmap_height", lightmap_height);
    f.add("lightmap_surface_id", lightmap_surface_id);
    f.add("lightmap_ambient", lightmap_ambient);
    f.add("lightmap_ambient_color", tracedAmbientColor);
    f.add("lightmap_parent_object_light", lightmap_parent_object_light);
    f.add("lightmap_parent_object_caster", lightmap_parent_object_caster);
    f.add("lightmap_shadows", lightmap_shadows);
    f.add("lightmap_move", lightmap_move);
    f.add("lightmap_shadow_surface_width", lightmap_shadow_surface_width);
    f.add("lightmap_shadow_surface_height", lightmap_shadow_surface_height);
    f.add("lightmap_shadow_surface_id", lightmap_shadow_surface_id);
}

// ---------------------------------------------------------------- settings

void Scr_QOV_LightEngine_lightmap_init(Obj_QOV_LightEngine_lightmap& self, int width, int height) {
    DrawBackend& b = self.game().drawBackend();
    self.lightmap_width = side(width);
    self.lightmap_height = side(height);
    replaceTarget(b, self.lightmap_surface_id, self.lightmap_width, self.lightmap_height);
    Scr_QOV_LightEngine_lightmap_set_ambient(self, Obj_QOV_LightEngine_lightmap::kDefaultAmbient);
    self.lightmap_shadows = true;
    self.lightmap_parent_object_light = kNoKind;
    self.lightmap_parent_object_caster = kNoKind;
    self.lightmap_move = false;
    self.lightmap_shadow_surface_width = self.lightmap_shadow_surface_height =
        Obj_QOV_LightEngine_lightmap::kDefaultShadowSize;
    replaceTarget(b, self.lightmap_shadow_surface_id, self.lightmap_shadow_surface_width,
                  self.lightmap_shadow_surface_height);
}

void Scr_QOV_LightEngine_lightmap_resize(Obj_QOV_LightEngine_lightmap& self, int width, int height) {
    self.lightmap_width = side(width);
    self.lightmap_height = side(height);
    replaceTarget(self.game().drawBackend(), self.lightmap_surface_id, self.lightmap_width,
                  self.lightmap_height);
}

void Scr_QOV_LightEngine_lightmap_set_ambient(Obj_QOV_LightEngine_lightmap& self, double level) {
    if (!std::isfinite(level)) level = Obj_QOV_LightEngine_lightmap::kDefaultAmbient;
    self.lightmap_ambient = std::clamp(level, 0.0, 1.0);
    const auto grey = (uint8_t)(self.lightmap_ambient * 255);
    self.lightmap_ambient_color = Color{grey, grey, grey};
}

void Scr_QOV_LightEngine_lightmap_set_light_parent_object(Obj_QOV_LightEngine_lightmap& self, KindId kind) {
    self.lightmap_parent_object_light = knownKind(kind);
}

void Scr_QOV_LightEngine_lightmap_set_caster_parent_object(Obj_QOV_LightEngine_lightmap& self, KindId kind) {
    self.lightmap_parent_object_caster = knownKind(kind);
}

void Scr_QOV_LightEngine_lightmap_set_shadows_enabled(Obj_QOV_LightEngine_lightmap& self, bool on) {
    self.lightmap_shadows = on;
}

void Scr_QOV_LightEngine_lightmap_move_with_view(Obj_QOV_LightEngine_lightmap& self, bool on) {
    self.lightmap_move = on;
}

void Scr_QOV_LightEngine_lightmap_set_shadow_size(Obj_QOV_LightEngine_lightmap& self, int size) {
    const int s = side(2 * std::clamp(size, 1, Obj_QOV_LightEngine_lightmap::kLargestTarget));
    self.lightmap_shadow_surface_width = self.lightmap_shadow_surface_height = s;
    replaceTarget(self.game().drawBackend(), self.lightmap_shadow_surface_id, s, s);
}

// ---------------------------------------------------------------- each frame

void Scr_QOV_LightEngine_lightmap_update(Obj_QOV_LightEngine_lightmap& self, Draw& d) {
    Game& g = self.game();
    DrawBackend& b = d.backend();
    const int previous = b.drawingTarget();
    // A room's settings may have changed the sizes: bound them again.
    self.lightmap_width = side(self.lightmap_width);
    self.lightmap_height = side(self.lightmap_height);
    if (!b.targetExists(self.lightmap_surface_id))
        self.lightmap_surface_id = b.createTarget(self.lightmap_width, self.lightmap_height);
    if (!b.targetExists(self.lightmap_surface_id)) return;
    b.setTarget(self.lightmap_surface_id);
    b.clearTarget(self.lightmap_ambient_color, 1);

    const View& view = g.room().view;
    const double offX = self.lightmap_move ? -view.x : -self.x;
    const double offY = self.lightmap_move ? -view.y : -self.y;
    const std::vector<oParLight*> lights = lightsOf(g, self.lightmap_parent_object_light);

    if (self.lightmap_shadows && self.lightmap_parent_object_light != kNoKind) {
        self.lightmap_shadow_surface_width = side(self.lightmap_shadow_surface_width);
        self.lightmap_shadow_surface_height = side(self.lightmap_shadow_surface_height);
        if (!b.targetExists(self.lightmap_shadow_surface_id))
            self.lightmap_shadow_surface_id =
                b.createTarget(self.lightmap_shadow_surface_width, self.lightmap_shadow_surface_height);
        const int shadow = self.lightmap_shadow_surface_id;
        const double w = self.lightmap_shadow_surface_width / 2.0,
                     h = self.lightmap_shadow_surface_height / 2.0;
        const std::vector<oParShadowCaster*> casters = castersOf(g, self.lightmap_parent_object_caster);
        struct Cut {
            std::vector<Vertex> triangles;
            const oParShadowCaster* image;  // the caster's image to draw in black, or null
        };
        std::vector<Cut> cuts;
        if (b.targetExists(shadow))
            for (oParLight* light : lights) {
                const double reach = lightReach(*light);
                // The shadows first: a light that no caster reaches is drawn
                // straight onto the lightmap, as the same picture.
                cuts.clear();
                for (oParShadowCaster* caster : casters) {
                    const double dx = caster->x - light->x, dy = caster->y - light->y;
                    self.shadowTriangles.clear();
                    const int n = caster->corners();
                    auto edge = [&](int i, int j) {
                        Scr_QOV_LightEngine_lightmap_draw_shadow(self,
                                                                 caster->caster_point_x[(size_t)i] + dx + w,
                                                                 caster->caster_point_y[(size_t)i] + dy + h,
                                                                 caster->caster_point_x[(size_t)j] + dx + w,
                                                                 caster->caster_point_y[(size_t)j] + dy + h,
                                                                 w, h, light->light_radius, *light, *caster);
                    };
                    for (int i = 0; i + 1 < n; ++i) edge(i, i + 1);
                    if (n > 1) edge(0, n - 1);
                    // Beyond the light's square the surface stays black anyway.
                    clipToSquare(self.shadowTriangles, w, h, std::min({w, h, reach + 1}));
                    // The caster itself stays unlit; one out of the light's reach draws nothing.
                    const double image = imageReach(*caster);
                    const bool inReach = image > 0 && std::fabs(dx) < std::min(w, reach) + image &&
                                         std::fabs(dy) < std::min(h, reach) + image;
                    if (!self.shadowTriangles.empty() || inReach)
                        cuts.push_back({self.shadowTriangles, inReach ? caster : nullptr});
                }
                if (cuts.empty()) {
                    b.setBlend(Blend::Additive);
                    drawLight(d, *light, light->x + offX, light->y + offY);
                    continue;
                }
                b.setTarget(shadow);
                b.setBlend(Blend::Normal);
                b.clearTarget(kBlack, 1);
                drawLight(d, *light, w, h);
                for (const Cut& cut : cuts) {
                    if (!cut.triangles.empty()) b.triangles(cut.triangles);
                    if (const oParShadowCaster* c = cut.image)
                        d.sprite(c->sprite, c->frame, c->x - light->x + w, c->y - light->y + h,
                                 c->imageXscale, c->imageYscale, c->imageAngle, kBlack, 1);
                }
                // Only the light's own square holds light; the rest is black
                // and would add nothing.
                const int part = (int)std::ceil(reach) + 1;
                const int left = (int)std::floor(w) - part, top = (int)std::floor(h) - part;
                b.setTarget(self.lightmap_surface_id);
                b.setBlend(Blend::Additive);
                b.drawTargetPart(shadow, left, top, 2 * part, 2 * part, light->x - w + offX + left,
                                 light->y - h + offY + top, kWhite, 1);
            }
    } else if (self.lightmap_parent_object_light != kNoKind) {
        b.setBlend(Blend::Additive);
        for (oParLight* light : lights) drawLight(d, *light, light->x + offX, light->y + offY);
    }
    b.setTarget(previous);
}

void Scr_QOV_LightEngine_lightmap_draw(Obj_QOV_LightEngine_lightmap& self, Draw& d) {
    DrawBackend& b = d.backend();
    if (!b.targetExists(self.lightmap_surface_id)) return;
    const View& view = self.game().room().view;
    b.setBlend(Blend::Multiply);
    b.drawTarget(self.lightmap_surface_id, self.lightmap_move ? view.x : self.x,
                 self.lightmap_move ? view.y : self.y, 1, 1, kWhite, 1);
    b.setBlend(Blend::Normal);
}

void Scr_QOV_LightEngine_lightmap_draw_shadow(Obj_QOV_LightEngine_lightmap& self, double x1, double y1,
                                              double x2, double y2, double cx, double cy, double radius,
                                              const oParLight& light, const oParShadowCaster& caster) {
    const double d1x = x1 - cx, d1y = y1 - cy, d2x = x2 - cx, d2y = y2 - cy;
    const double t1 = d1x * d1x + d1y * d1y, t2 = d2x * d2x + d2y * d2y;
    if (t1 == 0 || t2 == 0) return;  // an end on the light's centre
    const double l1 = std::sqrt(t1), l2 = std::sqrt(t2);
    const double k = caster.caster_height / light.light_height;
    const Spot near = nearestOnSegment(x1, y1, x2, y2, cx, cy);
    const double ln = std::hypot(near.x - cx, near.y - cy);
    // The edge shades what lies behind it unless all of it is out of reach.
    if (ln > radius) return;
    if (l1 <= radius && l2 <= radius) {
        double s1 = std::max(radius - std::fabs(d1x), radius - std::fabs(d1y));
        double s2 = std::max(radius - std::fabs(d2x), radius - std::fabs(d2y));
        if (k < 1) {
            s1 *= k * l1 / radius;
            s2 *= k * l2 / radius;
        }
        const double p1x = x1 + d1x / l1 * s1, p1y = y1 + d1y / l1 * s1;
        const double p2x = x2 + d2x / l2 * s2, p2y = y2 + d2y / l2 * s2;
        addTriangle(self.shadowTriangles, x1, y1, p1x, p1y, x2, y2);
        addTriangle(self.shadowTriangles, x2, y2, p1x, p1y, p2x, p2y);
        // A wide edge close to the light: the far side of that quad cuts
        // through the lit circle, and what lies behind it there is covered too.
        const Spot farNear = nearestOnSegment(p1x, p1y, p2x, p2y, cx, cy);
        if (k < 1 || std::hypot(farNear.x - cx, farNear.y - cy) >= radius) return;
    }
    if (ln == 0) return;  // the light lies on the edge
    // Both ends and the edge's nearest point pushed straight away from the
    // light, far enough that the shadow's far side clears the lit circle: two
    // quads, each spanning less than a right angle.
    auto push = [&](double l) { return kFarPush * radius * (k < 1 ? k * l / radius : 1); };
    const double s1 = push(l1), s2 = push(l2), sn = push(ln);
    const double dnx = near.x - cx, dny = near.y - cy;
    const double p1x = x1 + d1x / l1 * s1, p1y = y1 + d1y / l1 * s1;
    const double p2x = x2 + d2x / l2 * s2, p2y = y2 + d2y / l2 * s2;
    const double pnx = near.x + dnx / ln * sn, pny = near.y + dny / ln * sn;
    addTriangle(self.shadowTriangles, x1, y1, p1x, p1y, near.x, near.y);
    addTriangle(self.shadowTriangles, near.x, near.y, p1x, p1y, pnx, pny);
    addTriangle(self.shadowTriangles, near.x, near.y, pnx, pny, x2, y2);
    addTriangle(self.shadowTriangles, x2, y2, pnx, pny, p2x, p2y);
}

}  // namespace bh
