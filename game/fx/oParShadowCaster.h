// The parent of every entity that casts shadows in a lit room. It has no
// behaviour; it carries a polygon (corners relative to its position, in
// order around the outline) and a height, and the routines a caster calls on
// itself to build them.
#pragma once

#include <vector>

#include "engine/game.h"

namespace bh {

class oParShadowCaster : public Entity {
public:
    static constexpr double kDefaultHeight = 1024;
    static constexpr int kMostCorners = 256;  // a polygon keeps no more corners than this

    int caster_point_count = 0;
    std::vector<double> caster_point_x, caster_point_y;
    double caster_height = kDefaultHeight;

    // The corners that are there: never more than the arrays hold, whatever
    // a room set the count to.
    int corners() const;
    void fields(FieldList& f) override;
};

// The caster routines, each on the caster that calls it.
// No corners; the default height.
void Scr_QOV_LightEngine_caster_init_polygon(oParShadowCaster& self);
// Appends a corner, relative to the caster's position.
void Scr_QOV_LightEngine_caster_add_point(oParShadowCaster& self, double x, double y);
// A polygon of the caster's own image box, scaled, around its origin.
void Scr_QOV_LightEngine_caster_init_sprite(oParShadowCaster& self);
// Appends the box's four corners to the polygon there is (an empty one on a
// caster that never started one).
void Scr_QOV_LightEngine_caster_init_rectangle(oParShadowCaster& self, double left, double top, double right,
                                               double bottom);
// A polygon of `fractions` corners on a circle (at most kMostCorners).
void Scr_QOV_LightEngine_caster_init_circle(oParShadowCaster& self, double radius, int fractions);
void Scr_QOV_LightEngine_caster_set_height(oParShadowCaster& self, double height);
// The polygon in green: a ring at each corner, its edges, then white again.
void Scr_QOV_LightEngine_caster_draw_debug(oParShadowCaster& self, Draw& d);

}  // namespace bh
