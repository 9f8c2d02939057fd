// The shop and the social buttons: what the character button shows and does
// for each character, money and ownership; the arrows; the pages without
// characters; the share addresses; the Facebook sign-in toggle; and the
// picked character worn by the next player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/base/facebook_client.h"
#include "game/online/Obj_Social_Facebook.h"
#include "game/online/social_share.h"
#include "game/progress/Obj_ShopController.h"
#include "game/progress/Obj_Shop_CharacterButton.h"
#include "menu_scenario.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

// Settings of our own, so the expected addresses do not follow the shipped file.
BuildSettings testSettings() {
    BuildSettings s;
    s.twitterSite = "https://share.example";
    s.studioTwitterProfile = "https://share.example/studio";
    s.gameJoltSite = "https://jolt.example";
    s.gameJoltGamePage = "https://jolt.example/games/brinkhop";
    s.googlePlayPage = "https://store.example/brinkhop";
    s.workshopPage = "https://workshop.example/brinkhop";
    // Hashtags and handles are stored bare. The address builders add the encoded sign, so "Studio"
    // appears as %23Studio and "StudioHandle" as %40StudioHandle in the expected texts below.
    s.studioHashtag = "Studio";
    s.studioTwitterHandle = "StudioHandle";
    s.gameJoltHandle = "JoltHandle";
    s.engineMakerHandle = "EngineHandle";
    // The index is the character's position on the special page: with 1 shown, the video button
    // must open videoChannels[1].
    s.videoChannels[0] = "https://video.example/ferrow";
    s.videoChannels[1] = "https://video.example/vindle";
    s.videoChannels[2] = "https://video.example/lumvik";
    return s;
}

const std::string kShopShare =
    "https://share.example/intent/tweet?&text=Check%20out%20this%20platform%20rage%20game%20%23Brinkhop%20from%20"
    "%40StudioHandle"
    "%0A%20https://workshop.example/brinkhop%0A%20%40JoltHandle%20%40EngineHandle%20%23gamedev%20%23indiedev%20"
    "%23indiegame";

class ShopTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        useBuildSettings(*game, testSettings());
    }
    Obj_ShopController* shop() { return game->first<Obj_ShopController>(); }
    Obj_Shop_CharacterButton* button() { return game->first<Obj_Shop_CharacterButton>(); }
    // Opens the shop on `page`, showing `shown`, and lets the button read the file.
    void showInShop(const std::string& page, int shown) {
        open("Room_Shop");
        shop()->Selected = page;
        (page == "CharSpecial" ? shop()->SpecialCharSelect : shop()->CharSelect) = shown;
        step(2);
        ASSERT_NE(button(), nullptr);
    }
    double saved(const char* section, const char* key) {
        return SaveAccess(saves).readReal(section, key, -1);
    }
};

// ---------------------------------------------------------------- the character button

struct ClickCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    const char* page;
    // The position on its own page, which is not always the number saved as Picked: Lumvik is 2 on
    // CharSpecial but is saved as 6, while Rask is 1 in both.
    int shown;
    double money;
    const char* owned;  // an ownership key set before, or ""
    // The button's frame: 0 for the picked character, 1 for one owned but not picked, 2 for one on
    // sale, 3 for one unlocked by sharing.
    int lookBefore;
    // 200 for a character on sale, 0 in the cases where there is nothing to pay.
    double priceShown;
    // After one click:
    double picked;
    double moneyAfter;
    const char* nowOwned;  // the key that must be 1, or ""
    bool opensShare;
};

class ShopClicks : public ShopTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ShopClicks, TheButtonShowsAndDoes) {
    const ClickCase& c = GetParam();
    {
        // The inner block ends this access before the shop opens and reads the same file.
        SaveAccess save(saves);
        save.write("Config", "Money", c.money);
        if (*c.owned) save.write("Characters", c.owned, 1);
    }
    // The write above changed only the file. Setting the global too makes both start equal, so the
    // check after the click shows that they also changed together, as in 250 - 200 = 50.
    globals(*game).Money = c.money;
    showInShop(c.page, c.shown);
    EXPECT_EQ(button()->frame, c.lookBefore);
    EXPECT_EQ(button()->price, c.priceShown);

    clickOn("Obj_Shop_CharacterButton");
    EXPECT_EQ(saved("Characters", "Picked"), c.picked);
    EXPECT_EQ(saved("Config", "Money"), c.moneyAfter);
    EXPECT_EQ(globals(*game).Money, c.moneyAfter) << "the HUD's money is the file's";
    if (*c.nowOwned) {
        EXPECT_EQ(saved("Characters", c.nowOwned), 1);
    }
    // Checks that a refused purchase leaves no ownership behind. Of the present cases only
    // RaskWith199ChangesNothing gets here: Tobo is shown at 0, and the others name a key.
    // Comparing with "not 1" accepts a missing key, read as -1, as well as a stored 0.
    if (*c.owned == 0 && *c.nowOwned == 0 && c.shown > 0) {
        EXPECT_NE(saved("Characters", c.page == std::string("Chars") ? "Rask" : "Ferrow"), 1);
    }
    EXPECT_EQ(system.openedUrls,
              c.opensShare ? std::vector<std::string>{kShopShare} : std::vector<std::string>{});
}

// 199 is one short of the price of 200, so nothing may change. Buying and sharing both leave
// Picked at 0, because unlocking a character does not pick it, and sharing leaves the 500
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopClicks,
    ::testing::Values(
        ClickCase{"ToboIsPickedOnAFreshSave", "Chars", 0, 0, "", 0, 0, 0, 0, "", false},
        ClickCase{"RaskFor200Of250Leaves50", "Chars", 1, 250, "", 2, 200, 0, 50, "Rask", false},
        ClickCase{"RaskWith199ChangesNothing", "Chars", 1, 199, "", 2, 200, 0, 199, "", false},
        ClickCase{"AnOwnedRaskIsPicked", "Chars", 1, 30, "Rask", 1, 0, 1, 30, "", false},
        ClickCase{"FerrowIsUnlockedBySharing", "CharSpecial", 0, 500, "", 3, 0, 0, 500, "Ferrow", true},
        ClickCase{"AnUnlockedLumvikIsPicked", "CharSpecial", 2, 0, "Lumvik", 1, 0, 6, 0, "", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShopTest, ABoughtCharacterIsPickedByTheNextClickNotTheSame) {
    // Exactly the price, so this also shows that having just enough is enough.
    SaveAccess(saves).write("Config", "Money", 200);
    showInShop("Chars", 1);
    clickOn("Obj_Shop_CharacterButton");
    EXPECT_EQ(saved("Characters", "Picked"), 0);
    // The button's look is checked only after a frame, in which it catches up with what the click
    // changed.
    step();
    EXPECT_EQ(button()->frame, Obj_Shop_CharacterButton::kPickLook);
    clickOn("Obj_Shop_CharacterButton");
    EXPECT_EQ(saved("Characters", "Picked"), 1);
    step();
    EXPECT_EQ(button()->frame, Obj_Shop_CharacterButton::kPickedLook);
}

TEST_F(ShopTest, TheMoneyLineAndThePriceAreDrawn) {
    SaveAccess(saves).write("Config", "Money", 250);
    showInShop("Chars", 1);
    // Text and font must both match within one drawn item, so the right words in the wrong font do
    // not count.
    auto drawn = [&](const std::string& text, const char* font) {
        for (const auto& t : draw.texts())
            if (t.text == text && t.font == font) return true;
        return false;
    };
    EXPECT_TRUE(drawn("MONEY: 250", "Font_DefaultNew"));
    EXPECT_TRUE(drawn("200", "Font_ShopPrices"));
    EXPECT_TRUE(drawn("RASK", "Font_DefaultNew"));
    EXPECT_TRUE(drawn("CHARACTERS", "Font_DefaultNew"));
}

// ---------------------------------------------------------------- arrows and pages

struct ArrowCase {
    const char* name;
    const char* page;
    const char* arrow;
    // Two ordinary characters give 1, 0 in either direction. With three special ones the
    // directions differ: left from 0 wraps to 2, then goes to 1 and 0.
    std::vector<int> shownAfterEachClick;
};

class ShopArrows : public ShopTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ShopArrows, GoRound) {
    const ArrowCase& c = GetParam();
    showInShop(c.page, 0);
    for (int expected : c.shownAfterEachClick) {
        clickOn(c.arrow);
        int shown = c.page == std::string("CharSpecial") ? shop()->SpecialCharSelect : shop()->CharSelect;
        EXPECT_EQ(shown, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopArrows,
    ::testing::Values(ArrowCase{"CharactersRight", "Chars", "Obj_Shop_NextRight", {1, 0}},
                      ArrowCase{"CharactersLeft", "Chars", "Obj_Shop_NextLeft", {1, 0}},
                      ArrowCase{"SpecialRight", "CharSpecial", "Obj_Shop_NextRight", {1, 2, 0}},
                      ArrowCase{"SpecialLeft", "CharSpecial", "Obj_Shop_NextLeft", {2, 1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShopTest, PagesWithoutCharactersRemoveThePiecesAndTheCharactersPageBringsThemBack) {
    const char* pieces[] = {"Obj_Shop_DrawChar", "Obj_Shop_CharacterButton", "Obj_Shop_NextRight",
                            "Obj_Shop_NextLeft"};
    // Starts on the special page because the video button exists there, so its absence at the end
    // means something.
    showInShop("CharSpecial", 0);
    EXPECT_EQ(game->count(kindNamed("Obj_Shop_YouTube")), 1);
    for (const char* tab : {"Obj_Shop_Select_Modes", "Obj_Shop_Select_LevelEditor"}) {
        clickOn(tab);
        step();
        EXPECT_EQ(game->count(kindNamed("Obj_Parent_ShopChars")), 0) << tab;
        EXPECT_EQ(only(tab)->frame, 1) << "its tab shows it open";
    }
    clickOn("Obj_Shop_Select_Char");
    step();
    // Exactly one of each: this catches pieces that stay away as well as pieces made twice.
    for (const char* piece : pieces) EXPECT_EQ(game->count(kindNamed(piece)), 1) << piece;
    EXPECT_EQ(game->count(kindNamed("Obj_Shop_YouTube")), 0) << "the video button is the special page's";
    EXPECT_EQ(only("Obj_Shop_Select_Char")->frame, 1);
    EXPECT_EQ(only("Obj_Shop_Select_Modes")->frame, 0);
}

TEST_F(ShopTest, TheVideoButtonOpensTheShownCharactersChannel) {
    showInShop("CharSpecial", 1);
    clickOn("Obj_Shop_YouTube");
    EXPECT_EQ(system.openedUrls, std::vector<std::string>{"https://video.example/vindle"});
}

TEST_F(ShopTest, TheMenusShopButtonLeadsToTheShop) {
    open("Room_Menu");
    clickOn("Obj_Shop");
    step(2);
    EXPECT_EQ(game->room().name, "Room_Shop");
}

// ---------------------------------------------------------------- the picked character plays

TEST_F(ShopTest, AfterPickingRaskTheNextPlayerIsRask) {
    // Written before the room is entered, since the player placed in it takes its character from
    // the save. 1 is the number that clicking Rask stores.
    SaveAccess(saves).write("Characters", "Picked", 1);
    RoomData r = controllerRoom("Room_Test_Pick", 640, 480);
    floorOfBlocks(r, 448);
    r.objects.push_back(placed("oPlayer", 100, 432));
    enter(std::move(r));
    step();
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(game->assets.info(player()->IdleSPR).name, "sPlayerIdle_Rask");
    EXPECT_TRUE(player()->HasScarf) << "Rask wears a scarf";
}

// ---------------------------------------------------------------- share addresses

struct ShareCase {
    const char* name;
    OsKind os;
    bool withLink;
    std::string expected;
};

// Needs no fixture: the address depends only on the settings and the platform passed in.
class ShareAddresses : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareAddresses, AreWholeAndExact) {
    const ShareCase& c = GetParam();
    BuildSettings s = testSettings();
    // Clears both pages so that neither platform has a link. The expected address then ends after
    // the text, with no empty &url= left over.
    if (!c.withLink) s.gameJoltGamePage = s.googlePlayPage = "";
    EXPECT_EQ(gameShareAddress(s, c.os), c.expected);
}

const std::string kGameShare =
    "https://share.example/intent/tweet?&text=Check%20out%20this%20cool%20platform%20rage%20game%20from%20%23Studio";

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareAddresses,
    ::testing::Values(
        ShareCase{"Desktop", OsKind::Desktop, true, kGameShare + "&url=https://jolt.example/games/brinkhop"},
        ShareCase{"Android", OsKind::Android, true, kGameShare + "&url=https://store.example/brinkhop"},
        ShareCase{"DesktopWithoutLink", OsKind::Desktop, false, kGameShare},
        ShareCase{"AndroidWithoutLink", OsKind::Android, false, kGameShare}),
    [](const auto& info) { return info.param.name; });

TEST(ShopShareAddress, IsTheWholeText) { EXPECT_EQ(shopShareAddress(testSettings()), kShopShare); }

TEST(SocialSettings, HandlesThatWouldChangeTheAddressAreRefused) {
    const TempFolder folder("brinkhop-social");
    const std::string file = folder.path() + "/settings.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. The J delimiter is needed because the JSON contains )" after alert(1, which would end
    // a plain raw string.
    std::ofstream(file)
        << R"J({"studio_hashtag": "a&url=https://evil.example", "studio_twitter_handle": "Good_1",
                              "gamejolt_game_page": "javascript:alert(1)"})J";
    BuildSettings s = readBuildSettings(file);
    // An & would start another parameter in the share address, so the whole value is dropped, not
    // trimmed. The valid handle beside it is still read.
    EXPECT_EQ(s.studioHashtag, "");
    EXPECT_EQ(s.studioTwitterHandle, "Good_1");
    EXPECT_EQ(s.gameJoltGamePage, "");
}

// ---------------------------------------------------------------- menu buttons

TEST_F(ShopTest, TheMenusShareFollowAndGameJoltButtonsOpenTheirPages) {
    open("Room_Menu");
    clickOn("Obj_Social_TwitterShare");
    clickOn("Obj_Social_TwitterFollow");
    clickOn("Obj_Social_VisitGameJolt");
    // The list grows in click order, so this checks the order as well as the three addresses.
    EXPECT_EQ(system.openedUrls,
              (std::vector<std::string>{kGameShare + "&url=https://jolt.example/games/brinkhop",
                                        "https://share.example/studio", "https://jolt.example"}));
    EXPECT_EQ(game->count(kindNamed("Obj_Social_Facebook")), 0) << "no Facebook sign-in on desktop";
}

TEST_F(ShopTest, OnAndroidTheFacebookButtonSignsInAndOut) {
    makeGame(OsKind::Android);
    useBuildSettings(*game, testSettings());
    useFacebookClient(*game, makeLocalFacebookClient(true));
    signInToFacebook(*game);
    open("Room_Menu");
    Entity* fb = only("Obj_Social_Facebook");
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->frame, 1) << "the sign-in is not answered yet";
    facebookClient(*game).pump();
    step();
    EXPECT_EQ(fb->frame, 0);
    clickOn("Obj_Social_Facebook");
    step();
    EXPECT_EQ(fb->frame, 1) << "signed out";
    clickOn("Obj_Social_Facebook");
    facebookClient(*game).pump();
    step();
    EXPECT_EQ(fb->frame, 0) << "signed in again";

    useFacebookClient(*game, makeLocalFacebookClient(false));
    signInToFacebook(*game);
    facebookClient(*game).pump();
    step();
    EXPECT_EQ(fb->frame, 1) << "a failed sign-in shows as signed out";
}

}  // namespace
}  // namespace bh
