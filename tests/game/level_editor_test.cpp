// The level editor's screens: the name entry's OK button, the edit room's
// edge scrolling and texts, and saving from the edit room with Ctrl+S.
#include <fstream>

#include "game/editor/Obj_LEC_Controller.h"
#include "game/editor/level_folder.h"
#include "game/ui/Obj_textbox.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {
namespace fs = std::filesystem;

constexpr const char* kSetUp = "Room_LevelEditor_Create_SetUp";
constexpr const char* kEditRoom = "Room_LevelEditor_EditRoom";

bool drew(const RecordingDraw& draw, const std::string& text) {
    for (const DrawCommand& c : draw.texts())
        if (c.text == text) return true;
    return false;
}

std::optional<DrawCommand> drawnText(const RecordingDraw& draw, const std::string& text) {
    for (const DrawCommand& c : draw.texts())
        if (c.text == text && c.into == -1) return c;  // not the text box's own canvas
    return std::nullopt;
}

struct OkCase {
    const char* name;
    std::string typed;
    bool savedBefore;  // a level of that name is saved (with one piece)
    const char* reached;
    std::string saveName;  // LevelEditorSaveName afterwards
};

class OkButtonTest : public MenuTest, public testing::WithParamInterface<OkCase> {};

TEST_P(OkButtonTest, GoesOnOnlyWithALongEnoughName) {
    const OkCase& c = GetParam();
    if (c.savedBefore) {
        fs::create_directories(saveDir / "LevelEditor" / c.typed);
        std::ofstream(saveDir / "LevelEditor" / c.typed / "level.tmj")
            << R"({"type":"map","width":100,"height":50,"tilewidth":20,"tileheight":20,"layers":[
                  {"type":"objectgroup","name":"pieces","objects":[{"id":1,"type":"Obj_Coin","x":40,"y":60}]}]})";
    }
    open(kSetUp);
    Obj_textbox* box = game->first<Obj_textbox>();
    Entity* ok = only("Obj_LevelEditor_Create_PreConfig_Ok");
    ASSERT_TRUE(box && ok);
    box->text = c.typed;
    step();
    std::optional<DrawCommand> name = drawnText(draw, c.typed);
    ASSERT_TRUE(name) << "the typed name is shown";
    EXPECT_EQ(name->y, ok->y - 100);
    std::optional<DrawCommand> existe = drawnText(draw, "EXISTE");
    EXPECT_EQ(existe.has_value(), c.savedBefore);
    if (existe) {
        EXPECT_EQ(existe->y, ok->y - 120);
    }
    clickOn("Obj_LevelEditor_Create_PreConfig_Ok");
    EXPECT_EQ(game->room().name, c.reached);
    EXPECT_EQ(globals(*game).LevelEditorSaveName, c.saveName);
    if (game->room().name == kEditRoom) {
        EXPECT_EQ(game->room().width, c.savedBefore ? 2000 : 1800);
        EXPECT_EQ(game->room().height, c.savedBefore ? 1000 : 800);
        EXPECT_EQ(editorLevel(*game).pieces.size(), c.savedBefore ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, OkButtonTest,
    testing::Values(OkCase{"ThreeCharactersStay", "abc", false, kSetUp, ""},
                    OkCase{"FourCharactersGoOn", "abcd", false, kEditRoom, "abcd"},
                    OkCase{"FourCharactersOfTwoBytes", "\xC3\xA9t\xC3\xA9s", false, kEditRoom, "\xC3\xA9t\xC3\xA9s"},
                    OkCase{"ANameNoFolderCanCarryStays", "ab/cd", false, kSetUp, ""},
                    OkCase{"AnExistingLevelIsOpened", "Old Level", true, kEditRoom, "Old Level"}),
    [](const testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

class EditRoomTest : public MenuTest {
protected:
    void enterEditRoom() {
        enter(kEditRoom);
        controller = game->first<Obj_LEC_Controller>();
        ASSERT_TRUE(controller);
    }
    // The mouse at (sx, sy) on the screen, over the view's current place.
    void mouseOnScreen(double sx, double sy) {
        const View& v = game->room().view;
        game->input.mouseRoom(v.x + sx, v.y + sy);
    }
    Obj_LEC_Controller* controller = nullptr;
};

TEST_F(EditRoomTest, AFreshEditRoomStartsAtTheTopLeftAndShowsItsSize) {
    editorLevel(*game) = EditorLevel{};
    game->input.mouseRoom(1275, 715);  // in the corner: the first frame still starts at 0, 0
    enterEditRoom();
    step();
    EXPECT_FALSE(controller->Init);
    EXPECT_EQ(game->room().view.x, 0);
    EXPECT_EQ(game->room().view.y, 0);
    EXPECT_EQ(game->room().view.w, 1280);
    EXPECT_EQ(game->room().view.h, 720);
    const std::pair<const char*, double> lines[] = {
        {"XView: 0", 20}, {"YView: 0", 50}, {"Width: 1800", 80}, {"Height: 800", 110}};
    for (const auto& [text, y] : lines) {
        std::optional<DrawCommand> line = drawnText(draw, text);
        ASSERT_TRUE(line) << text;
        EXPECT_EQ(line->x, 20);
        EXPECT_EQ(line->y, y);
    }
}

struct ScrollCase {
    const char* name;
    double viewX, viewY;    // before the frame
    double mouseX, mouseY;  // on the screen
    double afterX, afterY;
};

class EdgeScrollTest : public EditRoomTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(EdgeScrollTest, OneFrame) {
    const ScrollCase& c = GetParam();
    editorLevel(*game) = EditorLevel{};
    enterEditRoom();
    mouseOnScreen(640, 360);
    step();  // the first frame: at 0, 0
    game->room().view.x = c.viewX;
    game->room().view.y = c.viewY;
    mouseOnScreen(c.mouseX, c.mouseY);
    step();
    EXPECT_EQ(game->room().view.x, c.afterX);
    EXPECT_EQ(game->room().view.y, c.afterY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeScrollTest,
    testing::Values(ScrollCase{"MouseInTheMiddle", 300, 40, 640, 360, 300, 40},
                    ScrollCase{"Left", 300, 40, 5, 360, 285, 40},
                    ScrollCase{"LeftAtZeroStays", 0, 40, 5, 360, 0, 40},
                    ScrollCase{"LeftNearZeroStopsAtZero", 10, 40, 5, 360, 0, 40},
                    ScrollCase{"JustInsideTheLeftBand", 300, 40, 19, 360, 285, 40},
                    ScrollCase{"JustOutsideTheLeftBand", 300, 40, 20, 360, 300, 40},
                    ScrollCase{"Right", 300, 40, 1275, 360, 315, 40},
                    ScrollCase{"RightStopsAtTheFarEdge", 510, 40, 1275, 360, 520, 40},
                    ScrollCase{"RightAtTheFarEdgeStays", 520, 40, 1275, 360, 520, 40},
                    ScrollCase{"Up", 300, 40, 640, 5, 300, 25},
                    ScrollCase{"UpAtZeroStays", 300, 0, 640, 5, 300, 0},
                    ScrollCase{"DownStopsAtTheFarEdge", 300, 70, 640, 715, 300, 80},
                    ScrollCase{"TopLeftCorner", 300, 40, 5, 5, 285, 25},
                    ScrollCase{"BottomRightCorner", 300, 40, 1275, 715, 315, 55},
                    ScrollCase{"BottomRightAtTheFarCorner", 520, 80, 1275, 715, 520, 80}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(EditRoomTest, ARoomNoLargerThanTheViewDoesNotScroll) {
    EditorLevel small;
    small.width = 1000;
    small.height = 600;
    editorLevel(*game) = small;
    enterEditRoom();
    step();
    for (int i = 0; i < 5; ++i) {
        mouseOnScreen(1275, 715);
        step();
    }
    EXPECT_EQ(game->room().view.x, 0);
    EXPECT_EQ(game->room().view.y, 0);
}

TEST_F(EditRoomTest, CtrlSSavesTheLevel) {
    globals(*game).LevelEditorSaveName = "Saved Here";
    openEditorLevel(*game, "Saved Here");
    enterEditRoom();
    step();
    game->input.keyDown(key::Ctrl);
    step();
    game->input.keyDown('S');
    step();
    game->input.keyUp('S');
    game->input.keyUp(key::Ctrl);
    step();
    fs::path folder = saveDir / "LevelEditor" / "Saved Here";
    for (const char* file : {"Objects.txt", "Enemies.txt", "Escenario.txt", "level.tmj"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    EXPECT_EQ(editorLevel(*game).saveProblem, "");
}

TEST_F(EditRoomTest, AFailedSaveIsShownInTheEditRoom) {
    std::ofstream((saveDir / "LevelEditor").string()) << "not a folder";
    globals(*game).LevelEditorSaveName = "Not Saved";
    openEditorLevel(*game, "Not Saved");
    enterEditRoom();
    step();
    game->input.keyDown(key::Ctrl);
    game->input.keyDown('S');
    step();
    game->input.keyUp('S');
    game->input.keyUp(key::Ctrl);
    step();
    EXPECT_NE(editorLevel(*game).saveProblem, "");
    EXPECT_TRUE(drew(draw, editorLevel(*game).saveProblem));
}

}  // namespace
}  // namespace bh
