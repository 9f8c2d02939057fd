// The trace shows, for every kind, the fields its design names, under those
// names: level designers and outside tools read them from there.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario.h"

namespace bh {
namespace {

struct KindFields {
    const char* kind;
    std::vector<const char*> fields;
};

const KindFields kTracedFields[] = {
    {"oPlayer",
     {"h",
      "v",
      "state",
      "facing",
      "m",
      "jumpHeight",
      "onGround",
      "cLeft",
      "cRight",
      "canStick",
      "sticking",
      "xscale",
      "yscale",
      "HasScarf",
      "IdleImageSpeed",
      "groundAccel",
      "groundFric",
      "airAccel",
      "airFric",
      "maxH",
      "maxV",
      "gravRise",
      "gravFall",
      "gravSlide",
      "clingTime",
      "light_type",
      "light_color",
      "light_radius",
      "light_rotation",
      "light_height",
      "r"}},
    {"oCamera", {"screenShake", "Turned"}},
    {"Obj_Controller", {"TheChap", "TheLvl", "seconds", "minutes", "hours"}},
    {"Obj_PlayerDie", {"Type", "CanDoType"}},
    {"Obj_CheckPointOn", {"textY", "textAlpha"}},
    {"Obj_TeleporterW0", {"canTP"}},
    {"Obj_QOV_LightEngine_lightmap",
     {"lightmap_width", "lightmap_height", "lightmap_surface_id", "lightmap_ambient",
      "lightmap_ambient_color", "lightmap_parent_object_light", "lightmap_parent_object_caster",
      "lightmap_shadows", "lightmap_move", "lightmap_shadow_surface_width", "lightmap_shadow_surface_height",
      "lightmap_shadow_surface_id"}},
    {"Obj_LightSource",
     {"light_type", "light_color", "light_radius", "light_sprite", "light_sprite_index", "light_rotation",
      "light_height", "r"}},
    {"Obj_QOV_LightEngine_Wall_Shadow_Example", {"caster_point_count", "caster_height"}},
    {"oPlayer_Multiplayer",
     {"PlayerNumb", "PlayerCharacter", "PlayerControls", "HasScarf", "IdleImageSpeed"}},
    {"Obj_Mulltiplayer_DividedScreen_SetUp", {"CanCreateIdles", "P1C", "P2C", "P3C", "P4C"}},
    {"Obj_IdleCharactersShow", {"Idle"}},
    {"Obj_textbox",
     {"text", "cursor", "selectedStart", "selected", "showCursor", "cursorBlinkTime", "cursorPosition",
      "offset", "keyDownTime", "keyDownPrevious", "dragSelecting"}},
};

class TraceFieldsTest : public ScenarioTest {};

TEST_F(TraceFieldsTest, EveryKindTracesTheFieldsItsDesignNames) {
    makeGame();
    RoomData r = controllerRoom("Room_C1_Lvl1", 2000, 1000);
    floorOfBlocks(r, 608);
    r.objects.push_back(placed("Obj_Respawn", 100, 592));
    r.objects.push_back(placed("Obj_CheckPointOn", 300, 592));
    r.objects.push_back(placed("Obj_TeleporterW0", 600, 592));
    r.objects.push_back(placed("Obj_QOV_LightEngine_lightmap", 0, 0));
    r.objects.push_back(placed("Obj_LightSource", 400, 400));
    r.objects.push_back(placed("Obj_QOV_LightEngine_Wall_Shadow_Example", 500, 500));
    r.objects.push_back(placed("oPlayer_Multiplayer", 900, 592));
    r.objects.push_back(placed("Obj_Mulltiplayer_DividedScreen_SetUp", 0, 0));
    r.objects.push_back(placed("Obj_IdleCharactersShow", 190, 320));
    r.objects.push_back(placed("Obj_textbox", 400, 100));
    enter(r);
    std::ostringstream trace;
    game->setTrace({&trace, {}, false});
    step();
    game->input.keyDown(key::R);  // a restart leaves a death entity
    step();
    game->input.keyUp(key::R);
    step();

    // The fields each kind shows, from the first frame it appears in.
    std::map<std::string, nlohmann::json> seen;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json frame = nlohmann::json::parse(line);
        // The split-screen set-up's variables are texts.
        for (const char* name : {"Controls", "CharacterP1", "CharacterP2", "CharacterP3", "CharacterP4",
                                 "ControlsP1", "ControlsP2", "ControlsP3", "ControlsP4"})
            EXPECT_TRUE(frame["globals"][name].is_string()) << name;
        for (const auto& e : frame["entities"]) seen.emplace(e["kind"].get<std::string>(), e["fields"]);
    }
    for (const KindFields& k : kTracedFields) {
        ASSERT_TRUE(seen.count(k.kind)) << k.kind << " is in the trace";
        for (const char* field : k.fields)
            EXPECT_TRUE(seen[k.kind].contains(field)) << k.kind << "." << field;
    }
}

}  // namespace
}  // namespace bh
