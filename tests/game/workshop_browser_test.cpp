// The workshop browser: entries made from query answers (good and bad), the
// previews and owner names they fetch, what they draw, and the preview
// images freed when the answer is replaced or the room ends.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/runtime_image.h"
#include "game/base/steam_client.h"
#include "game/editor/Obj_LevelEditor_SearchNew_Base.h"
#include "game/editor/Obj_LevelEditor_SearchNew_Controller.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"

namespace bh {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using Entry = Obj_LevelEditor_SearchNew_Base;

constexpr const char* kBrowser = "Room_LevelEditor_Play_SearchNew";

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string& previewPng() {
    static const std::string bytes =
        fileBytes(std::string(BRINKHOP_DATA_DIR) + "/assets/images/Spr_LEC_QuickBar_UploadLevel.png");
    return bytes;
}

std::string be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The start of a PNG claiming w x h pixels.
std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string(5, '\0');
}

class BrowserTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        useSteamClient(*game, std::make_unique<LocalSteamClient>(steamDir().string(), steamAnswerSink(*game)));
        Game* g = game.get();
        game->addFramePump([g] { pumpSteam(*g); });
    }
    fs::path steamDir() const { return saveDir / "steam"; }
    // An item in the stand-in's folder as a tester puts one there by hand.
    void publish(std::uint64_t id, const std::string& title, std::uint64_t owner, double score,
                 const std::string& preview = previewPng()) {
        const fs::path dir = steamDir() / "workshop" / std::to_string(id);
        fs::create_directories(dir);
        json item = {{"title", title}, {"owner", owner}, {"score", score}, {"visibility", 0}, {"revision", 1}};
        if (!preview.empty()) {
            item["preview"] = "preview.png";
            std::ofstream(dir / "preview.png", std::ios::binary) << preview;
        }
        std::ofstream(dir / "item.json") << item.dump();
    }
    void openBrowser(int frames = 4) {
        game->gotoRoom(kBrowser);
        step(frames);
        controller = game->first<Obj_LevelEditor_SearchNew_Controller>();
        ASSERT_TRUE(controller);
    }
    std::vector<Entry*> entries() const { return game->all<Entry>(); }
    void answer(json a) { game->postAsync(AsyncEvent{AsyncEvent::Type::Steam, std::make_shared<const json>(std::move(a))}); }
    std::vector<std::string> textsAt(double x, double y) const {
        std::vector<std::string> out;
        for (const DrawCommand& c : draw.texts())
            if (c.x == x && c.y == y) out.push_back(c.text);
        return out;
    }

    Obj_LevelEditor_SearchNew_Controller* controller = nullptr;
};

TEST_F(BrowserTest, FivePublishedItemsMakeFiveEntriesWithTheirOwnTitlesNamesAndPreviews) {
    fs::create_directories(steamDir());
    std::ofstream(steamDir() / "settings.json") << R"({"users": {"76561197960265730": "Ann"}})";
    useSteamClient(*game, std::make_unique<LocalSteamClient>(steamDir().string(), steamAnswerSink(*game)));
    for (int i = 1; i <= 5; ++i) publish(76561198000000000ull + i, "Level " + std::to_string(i), 76561197960265730ull, 6 - i);

    game->gotoRoom(kBrowser);
    for (int f = 0; f < 5 && entries().empty(); ++f) step();
    // The frame the entries are made: nothing of theirs has come yet.
    ASSERT_EQ(entries().size(), 5u);
    EXPECT_EQ(entries()[0]->StringName, "");
    EXPECT_TRUE(draw.firstSprite("Spr_LevelEditor_ImgPreview")) << "the placeholder before the preview";
    EXPECT_EQ(textsAt(448 - 100, 192 - 30), std::vector<std::string>{"Created by "});
    // The previews are decoded one a frame, however many came at once.
    for (int f = 0, before = 0; f < 8; ++f, before = loadedImageCount(*game)) {
        step();
        EXPECT_LE(loadedImageCount(*game), before + 1);
    }

    const std::vector<Entry*> listed = entries();
    ASSERT_EQ(listed.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Entry& e = *listed[size_t(i)];
        const double y = 192 + 96 * i;
        EXPECT_EQ(e.x, 448);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.ID, 76561198000000001ull + i) << "best score first";
        EXPECT_EQ(e.Title, "Level " + std::to_string(i + 1));
        EXPECT_EQ(e.CreatorID, 76561197960265730ull);
        EXPECT_EQ(e.StringName, "Ann");
        EXPECT_EQ(e.HasPreview, 1);
        EXPECT_EQ(textsAt(348, y - 50), std::vector<std::string>{e.Title});
        EXPECT_EQ(textsAt(348, y - 30), std::vector<std::string>{"Created by Ann"});
        EXPECT_EQ(textsAt(348, y - 10), std::vector<std::string>{std::to_string(e.PreviewFile)});
        EXPECT_EQ(textsAt(348, y + 10), std::vector<std::string>{std::to_string(5 - i)});
        EXPECT_EQ(fileBytes(saveDir / "WorkshopTemp" / ("PreviewImg_" + std::to_string(e.ID) + ".png")), previewPng());
        // The preview, 224 x 56, drawn 144 x 88 about (x - 175, y).
        const SpriteInfo& picture = game->assets.info(e.preview());
        const DrawCommand* drawn = draw.firstSprite(picture.name);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(picture.width, 224);
        EXPECT_DOUBLE_EQ(drawn->xscale * picture.width, 144);
        EXPECT_DOUBLE_EQ(drawn->yscale * picture.height, 88);
        EXPECT_DOUBLE_EQ(drawn->x + 72, 448 - 175);
        EXPECT_DOUBLE_EQ(drawn->y + 44, y);
    }
    EXPECT_FALSE(draw.firstSprite("Spr_LevelEditor_ImgPreview"));
    EXPECT_EQ(loadedImageCount(*game), 5);
    EXPECT_EQ(game->first<Entry>()->frame, 0);

    // T asks again: the new answer replaces the entries and their images.
    auto pressT = [&] {
        game->input.keyDown('T');
        step();
        game->input.keyUp('T');
        step(10);
    };
    pressT();
    EXPECT_EQ(entries().size(), 5u);
    EXPECT_EQ(loadedImageCount(*game), 5);
    EXPECT_EQ(game->count(kindOf<Entry>()), 5);
    publish(9, "Newcomer", 76561197960265730ull, 9);
    pressT();
    ASSERT_EQ(entries().size(), 6u) << "the second T asked again";
    EXPECT_EQ(entries()[0]->Title, "Newcomer");
    EXPECT_EQ(loadedImageCount(*game), 6);

    // Leaving the room frees every preview with its entry.
    game->gotoRoom("Room_LevelEditor_Play");
    step();
    EXPECT_EQ(loadedImageCount(*game), 0);
    EXPECT_TRUE(entries().empty());
}

json fullResult(int i) {
    return {{"published_file_id", 1000 + i}, {"title", "Item " + std::to_string(i)}, {"steam_id_owner", 5},
            {"handle_preview_file", 0}, {"score", 0.5}};
}

json results(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back(fullResult(i));
    return list;
}

struct QueryCase {
    const char* name;
    json answer;  // without "id" and "event_type"
    size_t entries;
    std::uint64_t firstId;
    std::string firstTitle;
    double firstRating;
};

class QueryAnswerTest : public BrowserTest, public testing::WithParamInterface<QueryCase> {};

TEST_P(QueryAnswerTest, EntriesShowWhatTheAnswerHolds) {
    const QueryCase& c = GetParam();
    openBrowser();
    controller->QueryRequest = 4242;
    json a = c.answer;
    if (a.is_object()) {
        a["id"] = 4242;
        a["event_type"] = "ugc_query";
    }
    answer(a);
    step(2);
    const std::vector<Entry*> made = entries();
    ASSERT_EQ(made.size(), c.entries);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->x, 448);
        EXPECT_EQ(made[i]->y, 192 + 96.0 * double(i));
    }
    if (made.empty()) return;
    EXPECT_EQ(made[0]->ID, c.firstId);
    EXPECT_EQ(made[0]->Title, c.firstTitle);
    EXPECT_EQ(made[0]->Rating, c.firstRating);
    EXPECT_EQ(made[0]->HasPreview, 0);
    // The whole column can be scrolled to.
    EXPECT_GE(game->room().height, made.back()->y + 46);
    game->input.mouseWheel(-1000);
    step();
    EXPECT_GE(game->room().view.y + game->room().view.h, made.back()->y + 46);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QueryAnswerTest,
    testing::Values(
        QueryCase{"NoResults", {{"result", 1}, {"num_results", 0}, {"results_list", json::array()}}, 0, 0, "", 0},
        QueryCase{"OneResult", {{"result", 1}, {"results_list", results(1)}}, 1, 1000, "Item 0", 0.5},
        QueryCase{"FiftyResults", {{"result", 1}, {"results_list", results(50)}}, 50, 1000, "Item 0", 0.5},
        QueryCase{"MoreThanAPageShowsAPage", {{"result", 1}, {"results_list", results(70)}}, 50, 1000, "Item 0", 0.5},
        QueryCase{"MistypedFields",
                  {{"result", 1},
                   {"results_list", json::array({{{"published_file_id", "12x"}, {"title", 7}, {"score", "high"},
                                                  {"steam_id_owner", -4}, {"handle_preview_file", 2.5}}})}},
                  1, 0, "", 0},
        QueryCase{"AWholeIdBeyondADouble",
                  {{"result", 1},
                   {"results_list", json::array({{{"published_file_id", 76561197960265730ull}, {"title", "Big"}}})}},
                  1, 76561197960265730ull, "Big", 0},
        QueryCase{"AResultThatIsNotAMap", {{"result", 1}, {"results_list", json::array({5, "x", fullResult(2)})}}, 3, 0,
                  "", 0},
        QueryCase{"ATitleFromAStranger",
                  {{"result", 1},
                   {"results_list", json::array({{{"title", "Line\none#two\x7F" + std::string(300, 'a')}}})}},
                  1, 0, "Lineonetwo" + std::string(118, 'a'), 0},
        QueryCase{"NoList", {{"result", 1}}, 0, 0, "", 0},
        QueryCase{"AListThatIsNotAList", {{"result", 1}, {"results_list", "many"}}, 0, 0, "", 0},
        QueryCase{"NotAMapAtAll", json::array({1, 2}), 0, 0, "", 0}));

TEST_F(BrowserTest, AnAnswerToAQueryNobodyAskedMakesNothing) {
    publish(1, "Mine", 5, 1);
    openBrowser();
    ASSERT_EQ(entries().size(), 1u);
    answer({{"id", 999}, {"event_type", "ugc_query"}, {"result", 1}, {"results_list", results(3)}});
    step(2);
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(BrowserTest, TheWheelScrollsTheColumnAndStopsAtItsEnds) {
    openBrowser();
    controller->QueryRequest = 9;
    answer({{"id", 9}, {"event_type", "ugc_query"}, {"result", 1}, {"results_list", results(50)}});
    step(2);
    const double step = Obj_LevelEditor_SearchNew_Controller::kWheelStep;
    game->input.mouseWheel(-3);  // towards the player: down the column
    BrowserTest::step();
    EXPECT_EQ(game->room().view.y, 3 * step);
    game->input.mouseWheel(10);  // back up, past the top
    BrowserTest::step();
    EXPECT_EQ(game->room().view.y, 0);
    game->input.mouseWheel(-1000);
    BrowserTest::step();
    EXPECT_EQ(game->room().view.y, game->room().height - game->room().view.h);
    game->input.mouseWheel(1);
    BrowserTest::step();
    BrowserTest::step();  // the wheel's notches count for their frame only
    EXPECT_EQ(game->room().view.y, game->room().height - game->room().view.h - step);
    // The arrow keys scroll while held.
    const double before = game->room().view.y;
    game->input.keyDown(key::Up);
    BrowserTest::step(3);
    game->input.keyUp(key::Up);
    BrowserTest::step();
    EXPECT_EQ(game->room().view.y, before - 3 * Obj_LevelEditor_SearchNew_Controller::kArrowStep);
}

// One entry of a stand-in item, asked nothing yet; then its answers posted.
struct EntryAnswerCase {
    const char* name;
    int downloadResult;
    const char* destination;  // "" : the entry's own path
    std::string fileBytes;    // what the file holds ("" with a folder: a folder there)
    bool folderInstead;
    json nameAnswer;  // "persona_name" and "steamid" (the entry's owner is 5)
    int hasPreview;
    std::string shownName;
};

class EntryAnswerTest : public BrowserTest, public testing::WithParamInterface<EntryAnswerCase> {};

TEST_P(EntryAnswerTest, ShowsWhatItCan) {
    const EntryAnswerCase& c = GetParam();
    useSteamClient(*game, std::make_unique<NoSteamClient>());
    openBrowser();
    controller->QueryRequest = 1;
    answer({{"id", 1}, {"event_type", "ugc_query"}, {"result", 1},
            {"results_list", json::array({{{"published_file_id", 77}, {"steam_id_owner", 5}, {"handle_preview_file", 77}}})}});
    step();
    Entry* e = game->first<Entry>();
    ASSERT_TRUE(e);
    step();  // its timer: the requests (none sent without Steam) and the path it asks for
    const fs::path own = saveDir / "WorkshopTemp" / "PreviewImg_77.png";
    const fs::path file = *c.destination ? saveDir / c.destination : own;
    if (c.folderInstead) fs::create_directories(file);
    else std::ofstream(file, std::ios::binary) << c.fileBytes;
    e->DownloadRequest = 10;
    e->NameRequest = 11;
    answer({{"id", 10}, {"event_type", "ugc_download"}, {"result", c.downloadResult}, {"dest_filename", file.string()}});
    json name = c.nameAnswer;
    name["id"] = 11;
    name["event_type"] = "user_persona_name";
    answer(name);
    step(2);
    EXPECT_EQ(e->HasPreview, c.hasPreview);
    EXPECT_EQ(loadedImageCount(*game), c.hasPreview);
    EXPECT_EQ(e->StringName, c.shownName);
    EXPECT_EQ(bool(draw.firstSprite("Spr_LevelEditor_ImgPreview")), c.hasPreview == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EntryAnswerTest,
    testing::Values(
        EntryAnswerCase{"Ok", 1, "", previewPng(), false, {{"persona_name", "Ann"}, {"steamid", 5}}, 1, "Ann"},
        EntryAnswerCase{"DownloadFailed", 9, "", previewPng(), false, {{"persona_name", "Ann"}}, 0, "Ann"},
        EntryAnswerCase{"AnotherPath", 1, "elsewhere.png", previewPng(), false, {{"persona_name", "Ann"}}, 0, "Ann"},
        EntryAnswerCase{"NotAnImage", 1, "", "<html>gotcha</html>", false, {{"persona_name", "Ann"}}, 0, "Ann"},
        EntryAnswerCase{"NoBytes", 1, "", "", false, {{"persona_name", "Ann"}}, 0, "Ann"},
        EntryAnswerCase{"AScreenPictureOfTheGame", 1, "", pngClaiming(1280, 720), false, {{"persona_name", "Ann"}}, 1,
                        "Ann"},
        EntryAnswerCase{"TwentyThousandSquare", 1, "", pngClaiming(20000, 20000), false, {{"persona_name", "Ann"}}, 0,
                        "Ann"},
        EntryAnswerCase{"AFolderWhereThePreviewGoes", 1, "", "", true, {{"persona_name", "Ann"}}, 0, "Ann"},
        EntryAnswerCase{"UnknownUser", 1, "", previewPng(), false, {{"persona_name", "[unknown]"}, {"steamid", 5}}, 1,
                        "[unknown]"},
        EntryAnswerCase{"ANameOf100KB", 1, "", previewPng(), false, {{"persona_name", std::string(100000, 'n')}}, 1,
                        std::string(128, 'n')},
        EntryAnswerCase{"ANameForSomeoneElse", 1, "", previewPng(), false, {{"persona_name", "Eve"}, {"steamid", 6}}, 1,
                        ""},
        EntryAnswerCase{"ANameThatIsNotAText", 1, "", previewPng(), false, {{"persona_name", 12}}, 1, ""}));

}  // namespace
}  // namespace bh
