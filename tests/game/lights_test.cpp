// Lit rooms: the lightmap's settings, the shadow of one edge, what the
// lightmap draws each frame (on the recording backend), its render targets
// over lost devices and room visits, and the lights the level kinds carry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/base/oParLight.h"
#include "game/fx/Obj_LightLavaSource.h"
#include "game/fx/Obj_LightSource.h"
#include "game/fx/Obj_QOV_LightEngine_Light_Example.h"
#include "game/fx/Obj_QOV_LightEngine_Wall_Shadow_Example.h"
#include "game/fx/Obj_QOV_LightEngine_lightmap.h"
#include "game/fx/oParShadowCaster.h"
#include "game/mechanics/Obj_Laser.h"
#include "game/mechanics/Obj_LightLaserSource.h"
#include "scenario.h"

namespace bh {
namespace {

using Kind = DrawCommand::Kind;
using Lightmap = Obj_QOV_LightEngine_lightmap;

class LightsTest : public ScenarioTest {
protected:
    // A room of one screen with a lightmap in it (and whatever the test adds).
    void SetUp() override {
        ScenarioTest::SetUp();
        room = openRoom("Room_Lights", 2000, 1000);
        place("Obj_QOV_LightEngine_lightmap", 0, 0);
    }
    void start(OsKind os = OsKind::Desktop) {
        makeGame(os);
        enter();
    }
    Lightmap& lightmap() { return *game->first<Lightmap>(); }
    // The commands of the next frame.
    std::vector<DrawCommand> drawFrame() {
        draw.recording = true;
        step();
        return draw.commands;
    }
    static std::vector<DrawCommand> only(const std::vector<DrawCommand>& all, Kind kind, int into) {
        std::vector<DrawCommand> found;
        for (const DrawCommand& c : all)
            if (c.kind == kind && c.into == into) found.push_back(c);
        return found;
    }
};

// ---------------------------------------------------------------- settings

TEST_F(LightsTest, AmbientLevelsAreClampedAndGiveTheirGrey) {
    start();
    struct Case {
        double level, stored;
        uint8_t grey;
    };
    for (Case c : {Case{1.4, 1, 255}, Case{-0.2, 0, 0}, Case{0.75, 0.75, 191}, Case{0.3, 0.3, 76}}) {
        Scr_QOV_LightEngine_lightmap_set_ambient(lightmap(), c.level);
        EXPECT_EQ(lightmap().lightmap_ambient, c.stored) << c.level;
        EXPECT_EQ(lightmap().lightmap_ambient_color, (Color{c.grey, c.grey, c.grey})) << c.level;
    }
}

TEST_F(LightsTest, TheLevelLightmapStartsAsTheLevelsNeedIt) {
    start();
    const Lightmap& m = lightmap();
    EXPECT_EQ(m.lightmap_width, 1280);
    EXPECT_EQ(m.lightmap_height, 720);
    EXPECT_EQ(m.lightmap_ambient, 0.75);
    EXPECT_EQ(m.lightmap_parent_object_light, kindOf<oParLight>());
    EXPECT_EQ(m.lightmap_parent_object_caster, kindOf<oParShadowCaster>());
    EXPECT_TRUE(m.lightmap_shadows);
    EXPECT_TRUE(m.lightmap_move);
    EXPECT_EQ(draw.targetWidth(m.lightmap_shadow_surface_id), 512);
    EXPECT_EQ(draw.targetWidth(m.lightmap_surface_id), 1280);
    EXPECT_EQ(draw.targetHeight(m.lightmap_surface_id), 720);
}

TEST_F(LightsTest, InitGivesTheDefaultsAndFreesTheTargetsItReplaces) {
    start();
    const int before = draw.targetCount();
    Scr_QOV_LightEngine_lightmap_init(lightmap(), 640, 360);
    const Lightmap& m = lightmap();
    EXPECT_EQ(draw.targetCount(), before);
    EXPECT_EQ(m.lightmap_ambient, 0.3);
    EXPECT_TRUE(m.lightmap_shadows);
    EXPECT_EQ(m.lightmap_parent_object_light, kNoKind);
    EXPECT_EQ(m.lightmap_parent_object_caster, kNoKind);
    EXPECT_FALSE(m.lightmap_move);
    EXPECT_EQ(draw.targetWidth(m.lightmap_surface_id), 640);
    EXPECT_EQ(draw.targetWidth(m.lightmap_shadow_surface_id), 256);
    EXPECT_EQ(draw.targetHeight(m.lightmap_shadow_surface_id), 256);
}

TEST_F(LightsTest, ShadowSizeIsHalfTheSurfaceSideAndReplacesTheOldSurface) {
    start();
    const int before = draw.targetCount();
    Scr_QOV_LightEngine_lightmap_set_shadow_size(lightmap(), 200);
    EXPECT_EQ(lightmap().lightmap_shadow_surface_width, 400);
    EXPECT_EQ(lightmap().lightmap_shadow_surface_height, 400);
    EXPECT_EQ(draw.targetWidth(lightmap().lightmap_shadow_surface_id), 400);
    EXPECT_EQ(draw.targetHeight(lightmap().lightmap_shadow_surface_id), 400);
    EXPECT_EQ(draw.targetCount(), before);
    // Sizes no target could have are bounded.
    Scr_QOV_LightEngine_lightmap_resize(lightmap(), 1 << 30, -5);
    EXPECT_EQ(lightmap().lightmap_width, Lightmap::kLargestTarget);
    EXPECT_EQ(lightmap().lightmap_height, 1);
}

TEST_F(LightsTest, LightRoutinesStoreTheirValuesAndAHeightOfZeroIsKeptAbove) {
    place("Obj_LightSource", 300, 300);
    start();
    oParLight& lamp = *game->first<Obj_LightSource>();
    EXPECT_EQ(lamp.light_radius, 100);
    EXPECT_EQ(lamp.light_color, (Color{255, 255, 20}));
    EXPECT_EQ(lamp.light_height, 8);
    struct Case {
        double given, stored;
    };
    for (Case c : {Case{0, 0.01}, Case{5, 5}, Case{-3, -3}}) {
        Scr_QOV_LightEngine_light_set_height(lamp, c.given);
        EXPECT_EQ(lamp.light_height, c.stored) << c.given;
    }
    const SpriteId soft = game->assets.sprite("Spr_SoftLight");
    Scr_QOV_LightEngine_light_init_sprite(lamp, soft, 0);
    EXPECT_EQ(lamp.light_type, oParLight::kSpriteLight);
    EXPECT_EQ(lamp.light_radius, 64) << "a sprite light is as wide as its image";
    EXPECT_EQ(lamp.light_color, kWhite);
}

// ---------------------------------------------------------------- one edge's shadow

struct Edge {
    const char* what;
    double x1, y1, x2, y2;
    double casterHeight, lightHeight;
    bool drawsShadow;
};

// The light sits at (256, 256) of a 512-square shadow surface, radius 100.
constexpr double kC = 256, kR = 100;

// Whether (px, py) lies inside one of the triangles.
bool covered(const std::vector<Vertex>& v, double px, double py) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        auto cross = [&](const Vertex& a, const Vertex& b) {
            return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        };
        const double d1 = cross(v[i], v[i + 1]), d2 = cross(v[i + 1], v[i + 2]), d3 = cross(v[i + 2], v[i]);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

class EdgeShadowTest : public LightsTest, public ::testing::WithParamInterface<Edge> {};

TEST_P(EdgeShadowTest, DrawsTheTrianglesItShould) {
    const Edge e = GetParam();
    place("Obj_LightSource", 0, 0);
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 0, 0);
    start();
    oParLight& light = *game->first<Obj_LightSource>();
    oParShadowCaster& caster = *game->first<Obj_QOV_LightEngine_Wall_Shadow_Example>();
    Scr_QOV_LightEngine_light_set_height(light, e.lightHeight);
    Scr_QOV_LightEngine_caster_set_height(caster, e.casterHeight);
    Lightmap& m = lightmap();
    m.shadowTriangles.clear();
    Scr_QOV_LightEngine_lightmap_draw_shadow(m, e.x1, e.y1, e.x2, e.y2, kC, kC, kR, light, caster);
    EXPECT_EQ(m.shadowTriangles.empty(), !e.drawsShadow) << e.what;
    EXPECT_EQ(m.shadowTriangles.size() % 3, 0u);
    for (const Vertex& v : m.shadowTriangles) EXPECT_EQ(v.color, kBlack);
    if (!e.drawsShadow) return;
    // What lies straight behind the middle of the edge, still in the light's
    // reach, is in the shadow (for a caster as high as the light or higher).
    const double mx = (e.x1 + e.x2) / 2 - kC, my = (e.y1 + e.y2) / 2 - kC, ml = std::hypot(mx, my);
    const double behind = (ml + kR) / 2;
    if (e.casterHeight >= e.lightHeight) {
        EXPECT_TRUE(covered(m.shadowTriangles, kC + mx / ml * behind, kC + my / ml * behind)) << e.what;
    }
    // Nothing on the light's side of the edge is.
    EXPECT_FALSE(covered(m.shadowTriangles, kC + mx / ml * ml * 0.5, kC + my / ml * ml * 0.5)) << e.what;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeShadowTest,
    ::testing::Values(
        Edge{"an end on the centre", kC, kC, kC + 50, kC + 20, 1024, 8, false},
        Edge{"both ends outside, clear of the circle", kC + 150, kC - 50, kC + 150, kC + 50, 1024, 8, false},
        Edge{"both ends outside, crossing the circle", kC + 60, kC - 200, kC + 60, kC + 200, 1024, 8, true},
        Edge{"a short edge inside", kC + 40, kC - 10, kC + 40, kC + 10, 1024, 8, true},
        Edge{"a wide edge close to the light", kC - 60, kC + 10, kC + 60, kC + 10, 1024, 8, true},
        Edge{"a low caster under a high light", kC + 40, kC - 10, kC + 40, kC + 10, 4, 8, true},
        Edge{"a light of height 0", kC + 40, kC - 10, kC + 40, kC + 10, 1024, 0, true}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::string out;
        for (char c : name)
            if (std::isalnum((unsigned char)c)) out += c;
        return out;
    });

TEST_F(LightsTest, TheEdgeShadowPushesEachEndAwayFromTheLightByItsExtrusion) {
    place("Obj_LightSource", 0, 0);
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 0, 0);
    start();
    oParLight& light = *game->first<Obj_LightSource>();
    oParShadowCaster& caster = *game->first<Obj_QOV_LightEngine_Wall_Shadow_Example>();
    Lightmap& m = lightmap();
    // Ends at (40, -30) and (40, 30) from the centre: both 50 away, each
    // pushed by max(100 - 40, 100 - 30) = 70 along its own direction.
    auto ends = [&] {
        m.shadowTriangles.clear();
        Scr_QOV_LightEngine_lightmap_draw_shadow(m, kC + 40, kC - 30, kC + 40, kC + 30, kC, kC, kR, light,
                                                 caster);
        return m.shadowTriangles;
    };
    // The first two triangles are the quad between the edge and its pushed
    // copy (more follow where that quad's far side cuts the lit circle).
    std::vector<Vertex> t = ends();
    ASSERT_GE(t.size(), 6u);
    EXPECT_DOUBLE_EQ(t[1].x, kC + 40 + 0.8 * 70);
    EXPECT_DOUBLE_EQ(t[1].y, kC - 30 - 0.6 * 70);
    EXPECT_DOUBLE_EQ(t[5].x, kC + 40 + 0.8 * 70);
    EXPECT_DOUBLE_EQ(t[5].y, kC + 30 + 0.6 * 70);
    // A light of height 0 (kept as 0.01) with the default caster height
    // throws the same shadow.
    Scr_QOV_LightEngine_light_set_height(light, 0);
    std::vector<Vertex> zero = ends();
    ASSERT_EQ(zero.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(zero[i].x, t[i].x);
        EXPECT_EQ(zero[i].y, t[i].y);
    }
    EXPECT_EQ(caster.caster_height, 1024);
    // A caster half as high as the light: k = 0.5, the push becomes
    // 70 * 0.5 * 50 / 100 = 17.5.
    Scr_QOV_LightEngine_light_set_height(light, 8);
    Scr_QOV_LightEngine_caster_set_height(caster, 4);
    std::vector<Vertex> low = ends();
    ASSERT_EQ(low.size(), 6u) << "a short shadow needs no more";
    EXPECT_DOUBLE_EQ(low[1].x, kC + 40 + 0.8 * 17.5);
    EXPECT_DOUBLE_EQ(low[1].y, kC - 30 - 0.6 * 17.5);
}

// ---------------------------------------------------------------- casters

TEST_F(LightsTest, CasterPolygonsFromTheImageBoxRectanglesAndCircles) {
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 100, 100, 64, 96);
    start();
    oParShadowCaster& wall = *game->first<Obj_QOV_LightEngine_Wall_Shadow_Example>();
    ASSERT_EQ(wall.corners(), 4);
    EXPECT_EQ(wall.caster_point_x, (std::vector<double>{0, 64, 64, 0}));
    EXPECT_EQ(wall.caster_point_y, (std::vector<double>{0, 0, 96, 96}));
    EXPECT_EQ(wall.caster_height, 1024);

    // A rectangle on a caster that never started a polygon starts from none.
    oParShadowCaster& fresh = *game->create<oParShadowCaster>(0, 0);
    Scr_QOV_LightEngine_caster_init_rectangle(fresh, -8, -4, 8, 4);
    EXPECT_EQ(fresh.corners(), 4);
    EXPECT_EQ(fresh.caster_point_x, (std::vector<double>{-8, 8, 8, -8}));
    // A count a room set beyond the corners there are reads what is there.
    fresh.caster_point_count = 1000;
    EXPECT_EQ(fresh.corners(), 4);
    Scr_QOV_LightEngine_caster_add_point(fresh, 1, 2);
    EXPECT_EQ(fresh.corners(), 5);

    Scr_QOV_LightEngine_caster_init_circle(fresh, 10, 4);
    ASSERT_EQ(fresh.corners(), 4);
    EXPECT_NEAR(fresh.caster_point_x[1], 0, 1e-6);
    EXPECT_NEAR(fresh.caster_point_y[1], 10, 1e-6);
    Scr_QOV_LightEngine_caster_init_circle(fresh, 10, 1 << 20);
    EXPECT_EQ(fresh.corners(), oParShadowCaster::kMostCorners);
}

TEST_F(LightsTest, TheCasterDebugDrawingIsGreenRingsAndEdgesThenWhite) {
    start();
    oParShadowCaster& c = *game->create<oParShadowCaster>(10, 20);
    Scr_QOV_LightEngine_caster_init_rectangle(c, 0, 0, 30, 40);
    draw.recording = true;
    draw.commands.clear();
    Draw& d = game->draw();
    Scr_QOV_LightEngine_caster_draw_debug(c, d);
    const std::vector<DrawCommand> rings = draw.circles(), lines = draw.lines();
    ASSERT_EQ(rings.size(), 4u);
    for (const DrawCommand& r : rings) {
        EXPECT_EQ(r.size, 4);
        EXPECT_TRUE(r.outline);
        EXPECT_EQ(r.color, (Color{0, 128, 0}));
    }
    EXPECT_EQ(rings[2].x, 40);
    EXPECT_EQ(rings[2].y, 60);
    EXPECT_EQ(lines.size(), 4u) << "three edges in order, then the first corner to the last";
    EXPECT_EQ(d.currentColor(), kWhite);
}

// ---------------------------------------------------------------- each frame

TEST_F(LightsTest, WithoutALightKindTheLightmapIsTheAmbientGreyAlone) {
    place("Obj_LightSource", 300, 300);
    start();
    Scr_QOV_LightEngine_lightmap_set_light_parent_object(lightmap(), kNoKind);
    const std::vector<DrawCommand> frame = drawFrame();
    const int map = lightmap().lightmap_surface_id;
    const std::vector<DrawCommand> clears = only(frame, Kind::Clear, map);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].color, (Color{191, 191, 191}));
    for (const DrawCommand& c : frame) EXPECT_EQ(c.into == map && c.kind != Kind::Clear, false);
    // Multiplied over the screen at the view's corner.
    const std::vector<DrawCommand> shown = only(frame, Kind::Target, -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].target, map);
    EXPECT_EQ(shown[0].blend, Blend::Multiply);
    EXPECT_EQ(draw.blend, Blend::Normal) << "normal blending again afterwards";
}

TEST_F(LightsTest, EachLightIsCutOnTheShadowSurfaceAndAddedToTheLightmap) {
    place("Obj_LightSource", 300, 300);
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 340, 280);  // 32 x 32, right of the lamp
    start();
    const std::vector<DrawCommand> frame = drawFrame();
    const Lightmap& m = lightmap();
    const int shadow = m.lightmap_shadow_surface_id, map = m.lightmap_surface_id;
    const std::vector<DrawCommand> glows = only(frame, Kind::CircleGradient, shadow);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0].x, 256);
    EXPECT_EQ(glows[0].size, 100);
    EXPECT_EQ(glows[0].color, (Color{255, 255, 20}));
    EXPECT_EQ(glows[0].rim, kBlack);
    EXPECT_FALSE(only(frame, Kind::Triangles, shadow).empty());
    // The wall's own image in black, where it stands from the lamp.
    bool wallInBlack = false;
    for (const DrawCommand& c : only(frame, Kind::Sprite, shadow))
        wallInBlack |=
            c.image == "Spr_WallShadowExample" && c.color == kBlack && c.x == 256 + 40 && c.y == 256 - 20;
    EXPECT_TRUE(wallInBlack);
    const std::vector<DrawCommand> added = only(frame, Kind::Target, map);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].blend, Blend::Additive);
    // The lamp's own square of the surface, where it stands on the lightmap.
    EXPECT_EQ(added[0].left, 256 - 101);
    EXPECT_EQ(added[0].width, 2 * 101);
    EXPECT_EQ(added[0].x, 300 - 101);
    EXPECT_EQ(added[0].y, 300 - 101);
    EXPECT_EQ(draw.drawingTarget(), -1) << "the screen is the target again";
}

TEST_F(LightsTest, OnlyLightsAndCastersThatAreAwakeShineAndCast) {
    place("Obj_LightSource", 300, 300);
    place("Obj_LightSource", 1900, 300);
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 340, 280);
    start();
    game->suspend(game->all<Obj_LightSource>().back());
    game->suspend(game->first<Obj_QOV_LightEngine_Wall_Shadow_Example>());
    const std::vector<DrawCommand> frame = drawFrame();
    // With no caster in reach a light goes straight onto the lightmap, added.
    const std::vector<DrawCommand> glows = only(frame, Kind::CircleGradient, lightmap().lightmap_surface_id);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0].x, 300);
    EXPECT_EQ(glows[0].blend, Blend::Additive);
    EXPECT_TRUE(only(frame, Kind::CircleGradient, lightmap().lightmap_shadow_surface_id).empty());
}

TEST_F(LightsTest, ASpriteLightIsItsImageTurnedAndTinted) {
    place("Obj_LightSource", 300, 300);
    start();
    oParLight& lamp = *game->first<Obj_LightSource>();
    Scr_QOV_LightEngine_light_init_sprite(lamp, game->assets.sprite("Spr_SoftLight"), 0);
    Scr_QOV_LightEngine_light_set_color(lamp, Color{255, 0, 0});
    const std::vector<DrawCommand> frame = drawFrame();
    const std::vector<DrawCommand> sprites = only(frame, Kind::Sprite, lightmap().lightmap_surface_id);
    const DrawCommand* light = nullptr;
    for (const DrawCommand& c : sprites)
        if (c.image == "Spr_SoftLight") light = &c;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->angle, lamp.r) << "turned by its counter, raised this frame";
    EXPECT_EQ(light->color, (Color{255, 0, 0}));
    EXPECT_EQ(light->xscale, 1);
    EXPECT_EQ(light->blend, Blend::Additive);
}

TEST_F(LightsTest, TheLightmapDrawsAfterTheLevelAndBeforeTheHud) {
    room = controllerRoom("Room_C3_Lvl1", 2000, 1000);
    floorOfBlocks(room, 608);
    place("Obj_QOV_LightEngine_lightmap", 0, 0);
    place("Obj_Respawn", 100, 592);
    start();
    step(2);
    ASSERT_NE(player(), nullptr);
    const std::vector<DrawCommand> frame = drawFrame();
    int lastLevel = -1, multiply = -1, firstHud = -1;
    for (int i = 0; i < (int)frame.size(); ++i) {
        const DrawCommand& c = frame[i];
        if (c.into != -1) continue;
        if (c.kind == Kind::Target && c.blend == Blend::Multiply) multiply = i;
        else if (c.kind == Kind::Text && c.text.rfind("DEATHS", 0) == 0 && firstHud < 0) firstHud = i;
        else if (c.kind == Kind::Sprite && multiply < 0) lastLevel = i;
    }
    ASSERT_GE(multiply, 0);
    EXPECT_LT(lastLevel, multiply);
    EXPECT_GT(firstHud, multiply) << "the HUD is not darkened";
}

TEST_F(LightsTest, LostTargetsAreMadeAgainByTheNextUpdate) {
    place("Obj_LightSource", 300, 300);
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 340, 280);
    start();
    step();
    const int oldMap = lightmap().lightmap_surface_id, oldShadow = lightmap().lightmap_shadow_surface_id;
    draw.loseTargets();
    const std::vector<DrawCommand> frame = drawFrame();
    const Lightmap& m = lightmap();
    EXPECT_NE(m.lightmap_surface_id, oldMap);
    EXPECT_NE(m.lightmap_shadow_surface_id, oldShadow);
    EXPECT_TRUE(draw.targetExists(m.lightmap_surface_id));
    EXPECT_TRUE(draw.targetExists(m.lightmap_shadow_surface_id));
    EXPECT_EQ(draw.targetWidth(m.lightmap_surface_id), 1280);
    EXPECT_EQ(draw.targetWidth(m.lightmap_shadow_surface_id), 512);
    EXPECT_EQ(only(frame, Kind::CircleGradient, m.lightmap_shadow_surface_id).size(), 1u);
}

TEST_F(LightsTest, OnAndroidLightsShineWithoutShadowsAndTheExampleWallsGo) {
    place("Obj_LightSource", 300, 300);
    place("Obj_QOV_LightEngine_Wall_Shadow_Example", 340, 280);
    start(OsKind::Android);
    EXPECT_FALSE(lightmap().lightmap_shadows);
    EXPECT_EQ(game->count(kindOf<Obj_QOV_LightEngine_Wall_Shadow_Example>()), 0);
    const std::vector<DrawCommand> frame = drawFrame();
    const std::vector<DrawCommand> glows = only(frame, Kind::CircleGradient, lightmap().lightmap_surface_id);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0].x, 300) << "straight onto the lightmap, at the lamp";
    EXPECT_EQ(glows[0].blend, Blend::Additive);
    EXPECT_TRUE(only(frame, Kind::Triangles, lightmap().lightmap_shadow_surface_id).empty());
}

TEST_F(LightsTest, ALitRoomEnteredManyTimesLeavesNoTargetsBehind) {
    makeGame();
    game->addRoom(room);
    enter(openRoom("Room_Dark", 2000, 1000));
    step();
    const int unlit = draw.targetCount();
    for (int visit = 0; visit < 5; ++visit) {
        game->gotoRoom("Room_Lights");
        step(2);
        EXPECT_EQ(draw.targetCount(), unlit + 2);
        game->gotoRoom("Room_Dark");
        step(2);
        EXPECT_EQ(draw.targetCount(), unlit) << "visit " << visit;
    }
    game->gotoRoom("Room_Lights");
    step(2);
    game->first<Lightmap>()->destroy();
    step();
    EXPECT_EQ(draw.targetCount(), unlit) << "a lightmap that ends frees its targets";
}

// ---------------------------------------------------------------- the lights of the level kinds

TEST_F(LightsTest, ThePlayerCarriesAWhiteLightTurnedByItsCounter) {
    floorOfBlocks(room, 608);
    place("Obj_Respawn", 100, 592);
    start();
    step();
    oPlayer* p = player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->light_type, oParLight::kPointLight);
    EXPECT_EQ(p->light_radius, 90);
    EXPECT_EQ(p->light_color, (Color{250, 250, 250}));
    const double r = p->r;
    step(3);
    EXPECT_EQ(p->r, r + 3);
    EXPECT_EQ(p->light_rotation, p->r);
}

TEST_F(LightsTest, EveryLightKindShinesWithItsOwnRadiusAndColour) {
    place("Obj_LightSource", 300, 300);
    place("Obj_LightLavaSource", 500, 300);
    place("Obj_QOV_LightEngine_Light_Example", 700, 300);
    start();
    struct Case {
        const char* kind;
        double radius;
    };
    for (Case c : {Case{"Obj_LightSource", 100}, Case{"Obj_LightLavaSource", 150},
                   Case{"Obj_QOV_LightEngine_Light_Example", 256}}) {
        auto* light = dynamic_cast<oParLight*>(game->first(Kinds::registry().find(c.kind)));
        ASSERT_NE(light, nullptr) << c.kind;
        EXPECT_EQ(light->light_radius, c.radius) << c.kind;
    }
    EXPECT_EQ(game->first<Obj_LightLavaSource>()->light_color, (Color{200, 100, 100}));
    step(2);
    EXPECT_EQ(game->first<Obj_LightSource>()->r, 2);
}

TEST_F(LightsTest, TheLaserTipLightsTheFrameItIsMadeIn) {
    floorOfBlocks(room, 608);
    place("Obj_Respawn", 100, 592);
    place("Obj_Laser", 300, 500);
    place("oBlock", 200, 480, 32, 128);  // between the turret and the player
    start();
    step(30);
    ASSERT_NE(player(), nullptr);
    const std::vector<DrawCommand> frame = drawFrame();
    auto* tip = game->first<Obj_LightLaserSource>();
    ASSERT_NE(tip, nullptr) << "the turret fires";
    EXPECT_EQ(tip->light_radius, 40);
    EXPECT_EQ(tip->light_color, (Color{255, 5, 5}));
    int beam = -1, glow = -1;
    for (int i = 0; i < (int)frame.size(); ++i) {
        if (frame[i].kind == Kind::Line && frame[i].color == Color{255, 0, 0}) beam = i;
        if (frame[i].kind == Kind::CircleGradient && frame[i].color == Color{255, 5, 5} &&
            frame[i].size == 40)
            glow = i;
    }
    ASSERT_GE(beam, 0);
    EXPECT_GT(glow, beam) << "the tip made as the beam was drawn shines that frame";
}

}  // namespace
}  // namespace bh
