// The lightmap of a lit room: a render target the size of the view, cleared
// to an ambient grey every frame, onto which every light is added (each with
// its shadows first cut out on a square scratch target), and then multiplied
// over everything drawn before it. Unlit places keep the ambient share of
// their colour, lit places up to their full colour. One per lit room; it
// draws after everything it lights (its depth), so the HUD, the pause menu
// and the fades drawn after it are not darkened, and no player ever puts it
// to sleep.
#pragma once

#include <vector>

#include "engine/game.h"
#include "game/base/oParLight.h"
#include "game/fx/oParShadowCaster.h"

namespace bh {

class Obj_QOV_LightEngine_lightmap : public Entity {
public:
    static constexpr double kDepth = -9000;  // after the level, before the HUD (-10000)
    static constexpr double kDefaultAmbient = 0.3;
    static constexpr int kDefaultShadowSize = 256;  // half the side of the shadow surface
    // No target is ever made larger than this on a side, whatever a room asks.
    static constexpr int kLargestTarget = 4096;

    int lightmap_width = 0, lightmap_height = 0;
    int lightmap_surface_id = -1;
    double lightmap_ambient = kDefaultAmbient;
    Color lightmap_ambient_color{76, 76, 76};
    int lightmap_parent_object_light = kNoKind;
    int lightmap_parent_object_caster = kNoKind;
    bool lightmap_shadows = true;
    bool lightmap_move = false;
    int lightmap_shadow_surface_width = 0, lightmap_shadow_surface_height = 0;
    int lightmap_shadow_surface_id = -1;

    // The triangle list the edge shadows are added to while one caster is
    // being cut out of one light (black triangles, three vertices each).
    std::vector<Vertex> shadowTriangles;

    void onCreate() override;
    void onDraw(Draw& d) override;
    // Its targets live as long as it does, whatever ends it.
    void onDestroy() override { freeTargets(); }
    void onRoomEnd() override { freeTargets(); }
    void onGameEnd() override { freeTargets(); }
    void fields(FieldList& f) override;

    void freeTargets();

private:
    int tracedAmbientColor = 0;
};

// The lightmap routines, each on the lightmap that calls it.
void Scr_QOV_LightEngine_lightmap_init(Obj_QOV_LightEngine_lightmap& self, int width, int height);
void Scr_QOV_LightEngine_lightmap_resize(Obj_QOV_LightEngine_lightmap& self, int width, int height);
// Clamped to 0..1; the grey is the level times 255.
void Scr_QOV_LightEngine_lightmap_set_ambient(Obj_QOV_LightEngine_lightmap& self, double level);
void Scr_QOV_LightEngine_lightmap_set_light_parent_object(Obj_QOV_LightEngine_lightmap& self, KindId kind);
void Scr_QOV_LightEngine_lightmap_set_caster_parent_object(Obj_QOV_LightEngine_lightmap& self, KindId kind);
void Scr_QOV_LightEngine_lightmap_set_shadows_enabled(Obj_QOV_LightEngine_lightmap& self, bool on);
void Scr_QOV_LightEngine_lightmap_move_with_view(Obj_QOV_LightEngine_lightmap& self, bool on);
// The shadow surface becomes 2s x 2s.
void Scr_QOV_LightEngine_lightmap_set_shadow_size(Obj_QOV_LightEngine_lightmap& self, int size);
// Renders this frame's lightmap.
void Scr_QOV_LightEngine_lightmap_update(Obj_QOV_LightEngine_lightmap& self, Draw& d);
// Multiplies the lightmap over what is drawn so far.
void Scr_QOV_LightEngine_lightmap_draw(Obj_QOV_LightEngine_lightmap& self, Draw& d);
// Adds the shadow of the edge (x1, y1)-(x2, y2), seen from the centre (cx, cy)
// of a light of `radius`, to the open triangle list.
void Scr_QOV_LightEngine_lightmap_draw_shadow(Obj_QOV_LightEngine_lightmap& self, double x1, double y1,
                                              double x2, double y2, double cx, double cy, double radius,
                                              const oParLight& light, const oParShadowCaster& caster);

}  // namespace bh
