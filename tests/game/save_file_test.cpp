#include "game/base/save_file.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "engine/diagnostics.h"
#include "engine/headless.h"
#include "engine/ini_store.h"
#include "game/base/credential_store.h"
#include "game/base/steam_client.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(TEST_FIXTURES) / "save";

// Reads in binary so that line ends and stray bytes compare exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file and writes by length, so zero bytes inside the text reach the disk. The
// stream closes on return, so the next reader sees the full content. The parent folder must
// already exist.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because directory_iterator gives no fixed order. The sort is by byte value, which puts
// capital letters before small ones.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using KeyOrder = std::vector<std::pair<std::string, std::string>>;

// Flattens the file into (section, key) pairs in the order the document gives them, so that one
// EXPECT_EQ checks names, order and duplicates together. Values are left out.
KeyOrder keysOnDisk(const fs::path& file) {
    IniDocument doc;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(IniDocument::parse(readFile(file), doc));
    KeyOrder order;
    for (const std::string& section : doc.sectionNames())
        for (const std::string& key : doc.keys(section)) order.emplace_back(section, key);
    return order;
}

// The layout of a fresh save file, written out independently of the reset.
KeyOrder expectedResetOrder(OsKind os) {
    KeyOrder order;
    // Appends to the list, so calling it twice for one section continues that section, as happens
    // with Config and GameJolt below.
    const auto add = [&](const char* section, std::initializer_list<const char*> keys) {
        for (const char* key : keys) order.emplace_back(section, key);
    };
    // FullScreen must come before Money, so it is added first. Desktop has 1 + 4 + 320 + 7 + 2 + 9
    // = 343 keys, the number the odd-file cases quote; Android drops FullScreen and adds nine
    // GooglePlay keys, which makes 351.
    if (os == OsKind::Desktop) add("Config", {"FullScreen"});
    add("Config", {"Money", "JumpsPerformed", "TotalCoins", "TotalDeaths"});
    // Four sections of 8 chapters with 10 levels each give 320 keys. The level runs fastest, so
    // C1_Lvl10 is followed by C2_Lvl1.
    for (const char* section : {"Completed", "Best_Time", "Best_Deaths", "Medals"})
        for (int chapter = 1; chapter <= 8; ++chapter)
            for (int level = 1; level <= 10; ++level)
                order.emplace_back(section, "C" + std::to_string(chapter) + "_Lvl" + std::to_string(level));
    add("Characters", {"Picked", "Rask", "Glimp", "Cubernaut", "Ferrow", "Vindle", "Lumvik"});
    // Kept in a named list because Android repeats the same nine keys under a second section.
    const std::initializer_list<const char*> trophies = {
        "Trophie_JumpsBronze",   "Trophie_DeadsBronze",   "Trophie_JumpsSilver",
        "Trophie_DeadsSilver",   "Trophie_JumpsGold",     "Trophie_DeadsGold",
        "Trophie_JumpsPlatinum", "Trophie_DeadsPlatinum", "Trophie_GameCompleted"};
    add("GameJolt", {"GJUser", "GJToken"});
    add("GameJolt", trophies);
    if (os == OsKind::Android) add("GooglePlay", trophies);
    return order;
}

// Gives each test its own folder and a SaveFile pointing into it. No save file exists until the
// test makes one.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { saves.setFolder(dir_.string()); }
    fs::path savePath() const { return dir_ / "Brinkhop.qov"; }
    // copy_file throws if the target exists, so call this once per test and before anything writes
    // the save.
    void useFixture(const char* name) const { fs::copy_file(kFixtures / name, savePath()); }

    // Member order matters: dir_ is initialised from folder_, and members are destroyed in
    // reverse, so saves is gone before the folder is.
    TempFolder folder_{"brinkhop-save"};
    const fs::path dir_ = folder_.path();
    SaveFile saves;  // in dir_
    // What the store reported while the test ran, through the one sink.
    std::vector<std::string> diagnostics() const { return capture_.texts(); }
    DiagCapture capture_;
};

// ---------------------------------------------------------------- first start

struct OsCase {
    OsKind os;
    const char* name;
    // The exact start of the file, which pins the section header, the quoting and the first two
    // keys.
    const char* firstLines;
};

// Joins the folder fixture with a parameter, so a test body has both saves and GetParam().
class SaveFileReset : public SaveFileTest, public ::testing::WithParamInterface<OsCase> {};

TEST_P(SaveFileReset, WritesEveryKeyInTheResetOrder) {
    ASSERT_FALSE(saves.exists());
    Scr_Saving_ResetAll(saves, GetParam().os);
    ASSERT_TRUE(saves.exists());
    EXPECT_EQ(keysOnDisk(savePath()), expectedResetOrder(GetParam().os));
    // rfind with position 0 can match only at the start, so this is a "starts with" check.
    EXPECT_EQ(readFile(savePath()).rfind(GetParam().firstLines, 0), 0u) << readFile(savePath()).substr(0, 80);
    EXPECT_TRUE(diagnostics().empty());
}

TEST_P(SaveFileReset, WritesTheValuesAfterReset) {
    Scr_Saving_ResetAll(saves, GetParam().os);
    const bool desktop = GetParam().os == OsKind::Desktop;
    // Reads through the same SaveFile that did the reset; the byte checks further down look at the
    // disk itself.
    SaveAccess save(saves);
    // Defaults far from the reset values show that the keys are in the file.
    EXPECT_EQ(save.readReal("Config", "FullScreen", 99), desktop ? 0 : 99);
    EXPECT_EQ(save.readReal("Config", "TotalDeaths", 99), 0);
    EXPECT_EQ(save.readReal("Completed", "C8_Lvl10", 99), 0);
    EXPECT_EQ(save.readReal("Best_Time", "C5_Lvl1", 99), -1);
    EXPECT_EQ(save.readReal("Best_Deaths", "C7_Lvl3", 99), -1);
    EXPECT_EQ(save.readString("Medals", "C6_Lvl9", "?"), "No_Medal");
    EXPECT_EQ(save.readReal("Characters", "Lumvik", 99), 0);
    EXPECT_EQ(save.readString("GameJolt", "GJUser", "?"), "");
    EXPECT_EQ(save.readString("GameJolt", "GJToken", "?"), "");
    EXPECT_EQ(save.readReal("GooglePlay", "Trophie_GameCompleted", 99), desktop ? 99 : 0);
    // An empty token is still written as a key with quotes, so the key counts as present.
    EXPECT_NE(readFile(savePath()).find("GJToken=\"\"\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "brinkhop.key")) << "an empty token needs no key";
}

// Two tests times two systems gives four runs. The lambda puts the system's name into the test
// name in place of an index.
INSTANTIATE_TEST_SUITE_P(
    Systems, SaveFileReset,
    ::testing::Values(OsCase{OsKind::Desktop, "Desktop", "[Config]\nFullScreen=\"0\"\nMoney=\"0\"\n"},
                      OsCase{OsKind::Android, "Android", "[Config]\nMoney=\"0\"\nJumpsPerformed=\"0\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, EachLevelSectionHoldsAllEightChapters) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    IniDocument doc;
    ASSERT_TRUE(IniDocument::parse(readFile(savePath()), doc));
    for (const char* section : {"Completed", "Best_Time", "Best_Deaths", "Medals"}) {
        const std::vector<std::string> keys = doc.keys(section);
        // ASSERT, because the indexes below would run past the end of a shorter list.
        ASSERT_EQ(keys.size(), 80u) << section;
        EXPECT_EQ(keys[9], "C1_Lvl10") << section;
        // Index is (chapter - 1) * 10 + (level - 1): C5_Lvl1 is 4 * 10 + 0 = 40 and C8_Lvl10 is 7
        // * 10 + 9 = 79.
        EXPECT_EQ(keys[40], "C5_Lvl1") << section;
        EXPECT_EQ(keys[79], "C8_Lvl10") << section;
    }
}

TEST_F(SaveFileTest, LaterStartChangesNothing) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    {
        SaveAccess save(saves);
        save.write("Config", "Money", 250);
        save.write("Best_Time", "C2_Lvl4", 31.25);
    }
    // Puts the values on disk before the snapshot is taken; otherwise the later steps would be
    // compared with a file that lacks them.
    ASSERT_TRUE(saves.flush());
    const std::string before = readFile(savePath());
    // The time stamp catches a rewrite with identical bytes, which comparing the content would
    // miss.
    const auto stamp = fs::last_write_time(savePath());

    // What the start-up does when the file exists.
    HeadlessSystem system;
    prepareSaveFile(saves, OsKind::Desktop, system);
    LocalSteamClient steam((dir_ / "steam").string(), nullptr);
    Scr_Steam_Cloud_Save(saves, steam);
    {
        SaveAccess save(saves);
        EXPECT_EQ(save.readReal("Config", "FullScreen", 0), 0);
        EXPECT_EQ(save.readReal("Config", "Money", 0), 250);
        // The results are dropped on purpose: the point is that reading leaves the file as it was.
        save.readReal("Config", "JumpsPerformed", 0);
        save.readReal("Config", "TotalCoins", 0);
        save.readReal("Config", "TotalDeaths", 0);
        save.readReal("Characters", "Picked", 0);
    }
    EXPECT_EQ(readFile(savePath()), before);
    EXPECT_EQ(fs::last_write_time(savePath()), stamp);
}

// ---------------------------------------------------------------- values

TEST_F(SaveFileTest, FractionalBestTimeSurvivesARoundTrip) {
    {
        SaveAccess save(saves);
        save.write("Best_Time", "C1_Lvl1", 12.345);
    }
    ASSERT_TRUE(saves.flush());
    EXPECT_NE(readFile(savePath()).find("C1_Lvl1=\"12.345\""), std::string::npos);
    IniStore fresh(savePath().string());  // as a new run would read it
    fresh.open();
    // Exact comparison of doubles is right here, because the text 12.345 parses to the same double
    // as the literal.
    EXPECT_EQ(fresh.readReal("Best_Time", "C1_Lvl1", -1), 12.345);
}

TEST_F(SaveFileTest, OlderFileWithoutVindleReadsItAsNotOwned) {
    useFixture("no_vindle.qov");
    SaveAccess save(saves);
    EXPECT_EQ(save.readReal("Characters", "Vindle", 0), 0);
    EXPECT_EQ(save.readReal("Characters", "Rask", 0), 1);
    EXPECT_EQ(save.readReal("Config", "Money", 0), 40);
    EXPECT_EQ(save.readReal("Best_Time", "C1_Lvl1", -1), -1) << "a section the file lacks";
}

struct OtherWriterCase {
    const char* fixture;
    const char* section;
    const char* key;
    // Selects the check: a number is compared through readReal, and nullopt means that text is
    // compared through readString. The unused one is not looked at.
    std::optional<double> number;
    const char* text;
};

class SaveFileOtherWriters : public SaveFileTest, public ::testing::WithParamInterface<OtherWriterCase> {};

TEST_P(SaveFileOtherWriters, ReadsTheValue) {
    const OtherWriterCase& c = GetParam();
    useFixture(c.fixture);
    SaveAccess save(saves);
    // -999 and "?" match no expected value in the table, so a key that is not found fails the test
    // instead of passing by its default.
    if (c.number) EXPECT_EQ(save.readReal(c.section, c.key, -999), *c.number);
    else EXPECT_EQ(save.readString(c.section, c.key, "?"), c.text);
    // Files laid out differently from the game's own must be read without complaint, not just read
    // correctly.
    EXPECT_TRUE(diagnostics().empty());
}

// No name function is given, so the ten cases are named by index; inserting one in the middle
// renumbers those after it. The "  spaced  " case pins that blanks inside the quotes belong to the
// value.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileOtherWriters,
    ::testing::Values(OtherWriterCase{"bom_crlf.qov", "Config", "Money", 12, nullptr},
                      OtherWriterCase{"bom_crlf.qov", "Config", "TotalDeaths", 7, nullptr},
                      OtherWriterCase{"bom_crlf.qov", "Best_Time", "C1_Lvl1", 12.345, nullptr},
                      OtherWriterCase{"bom_crlf.qov", "Medals", "C1_Lvl1", std::nullopt, "Gold"},
                      OtherWriterCase{"spaced_comments.qov", "Config", "Money", 33, nullptr},
                      OtherWriterCase{"spaced_comments.qov", "Config", "TotalCoins", 21, nullptr},
                      OtherWriterCase{"spaced_comments.qov", "Medals", "C2_Lvl3", std::nullopt, "Silver"},
                      OtherWriterCase{"spaced_comments.qov", "Medals", "C2_Lvl4", std::nullopt, "  spaced  "},
                      OtherWriterCase{"spaced_comments.qov", "Characters", "Rask", 1, nullptr},
                      OtherWriterCase{"plain_token.qov", "GameJolt", "GJUser", std::nullopt, "oldplayer"}));

// ---------------------------------------------------------------- numbers that do not fit their use

struct SaveNumberCase {
    const char* section;
    const char* key;
    const char* stored;
    double def;
    double used;
};

class SaveFileNumbers : public SaveFileTest, public ::testing::WithParamInterface<SaveNumberCase> {};

TEST_P(SaveFileNumbers, AreReadOnlyWhenTheyFitTheirUse) {
    const SaveNumberCase& c = GetParam();
    writeFile(savePath(), std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n");
    SaveAccess save(saves);
    EXPECT_EQ(save.readReal(c.section, c.key, c.def), c.used);
    const bool refused = !(std::strtod(c.stored, nullptr) == c.used);  // nan too
    EXPECT_EQ(!diagnostics().empty(), refused) << ::testing::PrintToString(diagnostics());
    EXPECT_EQ(save.readReal(c.section, c.key, c.def), c.used);
    EXPECT_LE(diagnostics().size(), 1u) << "told once";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFileNumbers,
    ::testing::Values(SaveNumberCase{"Config", "Money", "1e308", 0, 0}, SaveNumberCase{"Config", "Money", "-1", 0, 0},
                      SaveNumberCase{"Config", "Money", "nan", 0, 0},
                      SaveNumberCase{"Config", "Money", "9223372036854775808", 0, 0},
                      SaveNumberCase{"Config", "Money", "12.5", 0, 0}, SaveNumberCase{"Config", "Money", "250", 0, 250},
                      SaveNumberCase{"Config", "TotalDeaths", "1e15", 0, 1e15},
                      SaveNumberCase{"Config", "JumpsPerformed", "1000000000000001", 0, 0},
                      SaveNumberCase{"Config", "TotalCoins", "-0.5", 0, 0},
                      SaveNumberCase{"Best_Time", "C1_Lvl1", "8.25", -1, 8.25},
                      SaveNumberCase{"Best_Time", "C1_Lvl1", "-1", -1, -1},
                      SaveNumberCase{"Best_Time", "C1_Lvl1", "-3", -1, -1},
                      SaveNumberCase{"Best_Time", "C1_Lvl1", "1e308", -1, -1},
                      SaveNumberCase{"Best_Deaths", "C1_Lvl1", "2.5", -1, -1},
                      SaveNumberCase{"Best_Deaths", "C1_Lvl1", "3", -1, 3},
                      SaveNumberCase{"Characters", "Picked", "1e308", 0, 0},
                      SaveNumberCase{"Characters", "Picked", "9", 0, 9}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---------------------------------------------------------------- damaged files

class SaveFileDamaged : public SaveFileTest, public ::testing::WithParamInterface<const char*> {};

// Runs in two stages. Reading a damaged file gives defaults, one diagnostic and no change on disk;
// the next write first keeps the old bytes under ".bad" and then puts a readable file in place.
TEST_P(SaveFileDamaged, ReadsDefaultsAndKeepsTheFileBeforeTheNextWrite) {
    useFixture(GetParam());
    // The bytes before any access, compared twice: with the file after reading, and with the
    // ".bad" copy after writing.
    const std::string original = readFile(savePath());
    ASSERT_TRUE(saves.exists()) << "a damaged file must not lead to a reset";
    {
        SaveAccess save(saves);
        EXPECT_EQ(save.readReal("Config", "Money", 0), 0);
        EXPECT_EQ(save.readReal("Characters", "Picked", 0), 0);
    }
    // Two reads were made but one message is expected, so the damage is reported once and not per
    // read. ASSERT guards the [0] below.
    ASSERT_EQ(diagnostics().size(), 1u);
    EXPECT_NE(diagnostics()[0].find(savePath().string()), std::string::npos) << diagnostics()[0];
    EXPECT_NE(diagnostics()[0].find("line"), std::string::npos) << diagnostics()[0];
    EXPECT_EQ(readFile(savePath()), original) << "reading must not touch the file";

    {
        SaveAccess save(saves);
        save.write("Config", "JumpsPerformed", 1);
    }
    ASSERT_TRUE(saves.flush());
    EXPECT_EQ(readFile(dir_ / "Brinkhop.qov.bad"), original);
    IniStore fresh(savePath().string());
    fresh.open();
    EXPECT_FALSE(fresh.corrupt());
    EXPECT_EQ(fresh.readReal("Config", "JumpsPerformed", 0), 1);
    // Still the one message from the first read: neither writing nor opening the new file may add
    // another.
    EXPECT_EQ(diagnostics().size(), 1u);
}

// The first four characters give "torn" and "garb", because test names may not contain the dot of
// the file name.
INSTANTIATE_TEST_SUITE_P(Files, SaveFileDamaged, ::testing::Values("torn.qov", "garbage.bin"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

// ---------------------------------------------------------------- the Game Jolt token

TEST_F(SaveFileTest, TokenIsNeverInTheClearAndReadsBack) {
    const std::string token = "s3cr3t-GJ-token";
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    {
        SaveAccess save(saves);
        save.write("GameJolt", "GJToken", token);
    }
    // The inner scope has ended the SaveAccess by now, and flush puts its write on disk for the
    // byte checks.
    ASSERT_TRUE(saves.flush());
    const std::string text = readFile(savePath());
    EXPECT_EQ(text.find(token), std::string::npos);
    EXPECT_NE(text.find("GJToken=\"enc1:"), std::string::npos);

    SaveAccess save(saves);
    // Reads back through the same SaveFile, so callers get the plain token although the file holds
    // the sealed one.
    EXPECT_EQ(save.readString("GameJolt", "GJToken", ""), token);

    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "brinkhop.key").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // Read and write for the owner and nothing for group or others. The mask drops the file type
    // bits, which the line above checks.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The whole folder is compared, so a leftover of any name fails the test. Update this list if
    // the store begins to keep another file.
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"Brinkhop.qov", "Brinkhop.qov.lock", "brinkhop.key"}))
        << "no temporary file left";

    // A fresh nonce every time: the same token never looks the same twice.
    EXPECT_NE(protectGameJoltToken(saves, token), protectGameJoltToken(saves, token));
}

// A keyring in memory, which can be told to refuse.
class FakeKeyring : public CredentialStore {
public:
    // While set, store reports failure and lookup finds nothing, even for an entry stored earlier.
    // clear still erases.
    bool refuses = false;
    std::map<std::string, std::string> held;
    bool store(const std::string& key, const std::string& secret) override {
        if (refuses) return false;
        held[key] = secret;
        return true;
    }
    std::optional<std::string> lookup(const std::string& key) override {
        auto it = held.find(key);
        if (refuses || it == held.end()) return std::nullopt;
        return it->second;
    }
    void clear(const std::string& key) override { held.erase(key); }
};

// Repeats the folder fixture with a keyring attached, so token writes have somewhere other than
// the file to go.
struct KeyringTest : SaveFileTest {
    FakeKeyring keyring;
    void SetUp() override {
        // This override replaces the base SetUp, so it must call it, or saves would not point at
        // the temporary folder.
        SaveFileTest::SetUp();
        saves.useKeyring(&keyring);
    }
    void writeToken(const std::string& token) {
        {
            SaveAccess save(saves);
            save.write("GameJolt", "GJToken", token);
        }
        // A failed ASSERT here leaves only writeToken; the test that called it goes on.
        ASSERT_TRUE(saves.flush());
    }
    // The temporary SaveAccess lasts until the end of the statement, long enough for the read. The
    // "?" default tells a missing key apart from an empty token.
    std::string readToken() { return SaveAccess(saves).readString("GameJolt", "GJToken", "?"); }
};

TEST_F(KeyringTest, AnsweringKeyringHoldsTheTokenAndTheFileKeepsTheKeyEmpty) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    writeToken("s3cr3t-GJ-token");
    const std::string text = readFile(savePath());
    // Searches for a fragment of the token, so even part of it in the file fails the test.
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
    EXPECT_NE(text.find("GJToken=\"\"\n"), std::string::npos);
    // The entry's name is not checked, just that there is exactly one.
    ASSERT_EQ(keyring.held.size(), 1u);
    EXPECT_EQ(readToken(), "s3cr3t-GJ-token");

    writeToken("");  // signing out empties the keyring entry too
    EXPECT_TRUE(keyring.held.empty());
    EXPECT_EQ(readToken(), "");
}

TEST_F(KeyringTest, ARefusingKeyringFallsBackToTheSealedFile) {
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    // Set after the reset and before the token is written, so the refusal meets the token itself.
    keyring.refuses = true;
    writeToken("s3cr3t-GJ-token");
    EXPECT_TRUE(keyring.held.empty());
    EXPECT_NE(readFile(savePath()).find("GJToken=\"enc1:"), std::string::npos);
    EXPECT_EQ(readToken(), "s3cr3t-GJ-token");
}

TEST_F(KeyringTest, AnOlderPlainTokenInTheFileStillReads) {
    useFixture("plain_token.qov");
    // Nothing has been put into the keyring, so the value can come only from the file.
    EXPECT_EQ(readToken(), "oldplain123");
}

TEST_F(SaveFileTest, PlainTokenFromAnOlderFileIsAccepted) {
    useFixture("plain_token.qov");
    SaveAccess save(saves);
    EXPECT_EQ(save.readString("GameJolt", "GJToken", ""), "oldplain123");
    EXPECT_FALSE(fs::exists(dir_ / "brinkhop.key")) << "reading makes no key";
}

TEST_F(SaveFileTest, UndecryptableTokensReadAsEmptyWithADiagnostic) {
    // Sealing also creates the key file in this folder, so the failures below come from the
    // altered text and not from a missing key.
    std::string sealed = protectGameJoltToken(saves, "token");
    std::string flipped = sealed;
    // Index 10 lies behind the five characters of "enc1:", so the change hits the payload.
    // Swapping between A and B makes sure that the character really differs.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // Three kinds of damage: text that is not base64, valid base64 that decodes to just three
    // bytes, and a full-length token with one character changed.
    for (const std::string& stored :
         {std::string("enc1:!!not base64!!"), std::string("enc1:AAAA"), flipped}) {
        // Cleared per round so that each bad token must give its own single message.
        capture_.clear();
        EXPECT_EQ(unprotectGameJoltToken(saves, stored), "") << stored;
        EXPECT_EQ(diagnostics().size(), 1u) << stored;
    }
    // The same failure through the normal read path. The "?" default shows that the key was found
    // and came back empty.
    writeFile(savePath(), "[GameJolt]\nGJToken=\"" + flipped + "\"\n");
    SaveAccess save(saves);
    EXPECT_EQ(save.readString("GameJolt", "GJToken", "?"), "");
}

TEST_F(SaveFileTest, TokenWithoutItsKeyFileReadsAsEmpty) {
    const std::string sealed = protectGameJoltToken(saves, "token");
    saves.setFolder((dir_ / "elsewhere").string());  // a folder without brinkhop.key
    EXPECT_EQ(unprotectGameJoltToken(saves, sealed), "");
    EXPECT_EQ(diagnostics().size(), 1u);
}

// ---------------------------------------------------------------- the folder

struct FolderCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* chosen;
    // The folder without a trailing slash: "/tmp/saves/" must come back as "/tmp/saves", since the
    // test appends "/Brinkhop.qov" itself.
    const char* expected;
};

class SaveFolderChoice : public ::testing::TestWithParam<FolderCase> {
protected:
    // The environment belongs to the whole process, so the old values are kept here and put back
    // after each case; otherwise a case would leak into later tests.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved_;
    SaveFile saves;
};

TEST_P(SaveFolderChoice, FollowsTheRules) {
    const FolderCase& c = GetParam();
    // Both variables are in place before setFolder and folder() run, so it does not matter which
    // of the two reads them.
    if (c.xdgDataHome) ::setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
    else ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    saves.setFolder(c.chosen);
    EXPECT_EQ(saves.folder(), c.expected);
    EXPECT_EQ(saves.path(), std::string(c.expected) + "/Brinkhop.qov");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SaveFolderChoice,
    ::testing::Values(FolderCase{"xdg", "/data/me", "/home/me", "", "/data/me/brinkhop"},
                      FolderCase{"home", nullptr, "/home/me", "", "/home/me/.local/share/brinkhop"},
                      FolderCase{"empty_xdg", "", "/home/me", "", "/home/me/.local/share/brinkhop"},
                      FolderCase{"relative_xdg_ignored", "data", "/home/me", "",
                                 "/home/me/.local/share/brinkhop"},
                      FolderCase{"chosen_wins", "/data/me", "/home/me", "/tmp/saves/", "/tmp/saves"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, FolderIsCreatedWhenNeeded) {
    // Two levels are missing, so creating just the last folder would not be enough.
    saves.setFolder((dir_ / "new" / "folder").string());
    EXPECT_FALSE(saves.exists());
    Scr_Saving_ResetAll(saves, OsKind::Desktop);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "new" / "folder" / "Brinkhop.qov"));
    EXPECT_TRUE(diagnostics().empty());
}

// ---------------------------------------------------------------- odd save paths and contents

// A complete save file as the reset writes it, with some money.
std::string completeSaveText(OsKind os, int money) {
    IniDocument doc;
    for (const auto& [section, key] : expectedResetOrder(os)) {
        const bool record = section == "Best_Time" || section == "Best_Deaths";
        const bool login = key == "GJUser" || key == "GJToken";
        // Records hold -1, medals No_Medal, the two login keys stay empty and the rest is 0. The
        // money is then set over its 0.
        doc.set(section, key, section == "Medals" ? "No_Medal" : record ? "-1" : login ? "" : "0");
    }
    doc.set("Config", "Money", std::to_string(money));
    return doc.toText();
}

// What a copy of the game does with the save file from its start to the
// first coin: start-up, cloud copy, the totals, a write, the room change.
struct FirstMinute {
    double moneyRead = -1;
    bool flushed = false;
};

// The order is that of a real start: the file is prepared before the cloud copy is made and before
// the first read. It plays exactly one coin, so the saved money is moneyRead + 1, which callers
// rely on.
FirstMinute playTheFirstMinute(SaveFile& saves, const fs::path& steamFolder) {
    HeadlessSystem system;
    prepareSaveFile(saves, OsKind::Desktop, system);
    LocalSteamClient steam(steamFolder.string(), nullptr);
    Scr_Steam_Cloud_Save(saves, steam);  // must neither throw nor block
    FirstMinute seen;
    {
        SaveAccess save(saves);
        seen.moneyRead = save.readReal("Config", "Money", 0);
        save.write("Config", "Money", seen.moneyRead + 1);
        // Must hold even where the file cannot be written, because the new value is then kept in
        // memory.
        EXPECT_EQ(save.readReal("Config", "Money", 0), seen.moneyRead + 1)
            << "the game goes on with the coin";
    }
    seen.flushed = saves.flush();
    return seen;
}

// Chooses which set of checks follows the run: Written expects a successful flush, a full file and
// a cloud copy; LeftAlone expects the opposite and an unchanged kind of file at the path.
enum class Outcome {
    Written,    // the file at the path (or behind its link) holds a complete save with the coin
    LeftAlone,  // what stands at the path is never replaced; the game plays on in memory
};

struct OddSaveCase {
    const char* name;
    // Puts the odd thing in `dir` and returns the save folder to use.
    std::function<fs::path(const fs::path& dir)> make;
    const char* diagnostic;  // a piece of the first diagnostic; "" for none
    double moneyRead;        // "Money" as the start-up reads it
    Outcome outcome;
    const char* copyKept;        // "bad", "incomplete" or "" for no copy
    const char* copyHolds = "";  // a piece of the copy's text
};

class SaveFileOddCases : public SaveFileTest, public ::testing::WithParamInterface<OddSaveCase> {};

TEST_P(SaveFileOddCases, GiveADiagnosticAndSafeBehaviour) {
    const OddSaveCase& c = GetParam();
    const fs::path folder = c.make(dir_);
    saves.setFolder(folder.string());
    const fs::path path = folder / "Brinkhop.qov";
    // symlink_status does not follow links, so a link replaced by a regular file shows up in the
    // comparison below. It is taken before the game runs.
    const auto kindBefore = fs::symlink_status(path).type();

    const FirstMinute seen = playTheFirstMinute(saves, dir_ / "steam");

    const std::vector<std::string> said = diagnostics();
    if (*c.diagnostic) {
        // The text may be in any of the messages, so a case does not depend on which one comes
        // first.
        EXPECT_TRUE(
            std::any_of(said.begin(), said.end(),
                        [&](const std::string& line) { return line.find(c.diagnostic) != line.npos; }))
            << "no diagnostic says \"" << c.diagnostic << "\"; first: " << (said.empty() ? "none" : said[0]);
    } else {
        // said[0] is evaluated only when the check fails, and then the list is not empty.
        EXPECT_TRUE(said.empty()) << said[0];
    }
    EXPECT_EQ(seen.moneyRead, c.moneyRead);

    const fs::path cloudCopy = dir_ / "steam" / "cloud" / "Brinkhop.qov";
    if (c.outcome == Outcome::Written) {
        EXPECT_TRUE(seen.flushed);
        EXPECT_EQ(fs::symlink_status(path).type(),
                  kindBefore == fs::file_type::not_found ? fs::file_type::regular : kindBefore)
            << "a link stays a link";
        IniStore fresh(path.string());  // as the next run reads it
        fresh.open();
        // For example, the cut_in_a_line case reads 9 and must leave 10 on disk. The -1 default
        // cannot equal any expected value.
        EXPECT_EQ(fresh.readReal("Config", "Money", -1), c.moneyRead + 1);
        // Checks that the keys the file lacked were filled in, and stops at the first gap instead
        // of reporting hundreds.
        for (const auto& [section, key] : expectedResetOrder(OsKind::Desktop))
            ASSERT_NE(fresh.document().find(section, key), nullptr)
                << section << " " << key << " was not completed";
        EXPECT_TRUE(fs::is_regular_file(cloudCopy)) << "the cloud gets the prepared file";
    } else {
        EXPECT_FALSE(seen.flushed) << "a write that cannot be made is not reported as made";
        EXPECT_EQ(fs::symlink_status(path).type(), kindBefore) << "never replaced";
        EXPECT_FALSE(fs::exists(cloudCopy));
    }

    // Checks both suffixes in every case, so a copy under the wrong name fails as well as a
    // missing one.
    for (const char* copy : {"bad", "incomplete"}) {
        const fs::path kept = folder / (std::string("Brinkhop.qov.") + copy);
        EXPECT_EQ(fs::exists(kept), std::string_view(c.copyKept) == copy) << kept;
        if (fs::exists(kept)) {
            EXPECT_NE(readFile(kept).find(c.copyHolds), std::string::npos) << readFile(kept);
        }
    }
}

// Shared by the cases whose oddness lies in the content: the bytes go to the usual path and dir
// itself is the save folder.
fs::path inPlace(const fs::path& dir, std::string_view bytes) {
    writeFile(dir / "Brinkhop.qov", bytes);
    return dir;
}

// Each case names what it sets up, the diagnostic, the money read, the outcome and the copy kept.
// Counts such as "62 of the 343" come from the key layout, so adding a key to the reset changes
// them.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveFileOddCases,
    ::testing::Values(
        // What stands at the save path.
        OddSaveCase{"folder_at_the_path",
                    [](const fs::path& dir) {
                        fs::create_directory(dir / "Brinkhop.qov");
                        return dir;
                    },
                    "is a folder, not a file", 0, Outcome::LeftAlone, ""},
        OddSaveCase{"fifo_at_the_path",
                    [](const fs::path& dir) {
                        // Opening a FIFO for reading blocks until a writer appears, so a store
                        // that simply opened the path would hang this test.
                        EXPECT_EQ(::mkfifo((dir / "Brinkhop.qov").c_str(), 0600), 0);
                        return dir;
                    },
                    "is a FIFO, not a file", 0, Outcome::LeftAlone, ""},
        OddSaveCase{"symlink_to_a_save",
                    [](const fs::path& dir) {
                        fs::create_directory(dir / "synced");
                        writeFile(dir / "synced" / "real.qov", completeSaveText(OsKind::Desktop, 5));
                        // The link text is relative and resolves from the folder that holds the
                        // link.
                        fs::create_symlink("synced/real.qov", dir / "Brinkhop.qov");
                        return dir;
                    },
                    "", 5, Outcome::Written, ""},
        OddSaveCase{"dangling_symlink",
                    [](const fs::path& dir) {
                        // The target's folder exists and only the file is missing, so writing
                        // through the link can create it.
                        fs::create_directory(dir / "synced");
                        fs::create_symlink("synced/not-yet.qov", dir / "Brinkhop.qov");
                        return dir;
                    },
                    "", 0, Outcome::Written, ""},
        OddSaveCase{"save_folder_is_a_file",
                    [](const fs::path& dir) {
                        writeFile(dir / "folder", "a file, not a folder");
                        // No file can be created below a regular file, so every write must fail,
                        // and the failure has to be reported.
                        return dir / "folder";
                    },
                    "was not written", 0, Outcome::LeftAlone, ""},
        // What the save file holds.
        OddSaveCase{"empty_file", [](const fs::path& dir) { return inPlace(dir, ""); },
                    "lacks 343 of the 343 keys", 0, Outcome::Written, "incomplete"},
        OddSaveCase{"cut_in_a_line",
                    [](const fs::path& dir) {
                        const std::string full = completeSaveText(OsKind::Desktop, 9);
                        // The key with its equals sign and opening quote is nine characters, so
                        // the file ends inside that line. Medals keeps 36 whole entries and lacks
                        // 44; with the 18 keys of the sections after it that makes 62. The torn
                        // line counts as missing.
                        return inPlace(dir, full.substr(0, full.find("C4_Lvl7=\"No_Medal\"") + 9));
                    },
                    "lacks 62 of the 343 keys of a full save (first [Medals] C4_Lvl7)", 9, Outcome::Written,
                    "incomplete", "C4_Lvl6=\"No_Medal\""},
        OddSaveCase{"cut_at_a_line_end",
                    [](const fs::path& dir) {
                        const std::string full = completeSaveText(OsKind::Desktop, 9);
                        // Every line left is whole, so only the count of keys reveals the loss: 7
                        // in Characters and 11 in GameJolt, 18 together.
                        return inPlace(dir, full.substr(0, full.find("[Characters]")));
                    },
                    "lacks 18 of the 343 keys of a full save (first [Characters] Picked)", 9,
                    Outcome::Written, "incomplete", "C8_Lvl10=\"No_Medal\""},
        OddSaveCase{
            "only_one_section",
            [](const fs::path& dir) { return inPlace(dir, "[Config]\nMoney=\"12\"\nTotalDeaths=\"40\"\n"); },
            "lacks 341 of the 343 keys of a full save (first [Config] FullScreen)", 12, Outcome::Written,
            "incomplete", "TotalDeaths=\"40\""},
        OddSaveCase{
            "garbage",
            [](const fs::path& dir) { return inPlace(dir, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
            "line 1: holds bytes that are not text", 0, Outcome::Written, "bad", "PNG"},
        OddSaveCase{"money_is_nan",
                    [](const fs::path& dir) {
                        std::string text = completeSaveText(OsKind::Desktop, 0);
                        // Nine is the length of Money="0", so exactly that text is swapped. The
                        // file stays complete, which is why no copy is expected although the value
                        // is bad.
                        text.replace(text.find("Money=\"0\""), 9, "Money=\"nan\"");
                        return inPlace(dir, text);
                    },
                    "[Config] Money is \"nan\", not a finite number; reading 0", 0, Outcome::Written, ""},
        OddSaveCase{"money_is_inf",
                    [](const fs::path& dir) {
                        std::string text = completeSaveText(OsKind::Desktop, 0);
                        text.replace(text.find("Money=\"0\""), 9, "Money=\"-inf\"");
                        return inPlace(dir, text);
                    },
                    "not a finite number", 0, Outcome::Written, ""},
        OddSaveCase{"a_hundred_thousand_sections",
                    [](const fs::path& dir) {
                        std::string text = completeSaveText(OsKind::Desktop, 3);
                        // The extra sections follow the full 343 keys, so the file is complete and
                        // must pass without a diagnostic or a copy, however many unknown sections
                        // it has.
                        for (int i = 0; i < 100000; ++i)
                            text += "\n[Mod" + std::to_string(i) + "]\nx=\"1\"\n";
                        return inPlace(dir, text);
                    },
                    "", 3, Outcome::Written, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, ExtraSectionsAndKeysOfAnOlderOrNewerGameAreKept) {
    std::string text = completeSaveText(OsKind::Desktop, 0) + "\n[Mods]\nspeedrun=\"1\"\n";
    writeFile(savePath(), text);
    playTheFirstMinute(saves, dir_ / "steam");
    IniStore fresh(savePath().string());
    EXPECT_EQ(fresh.readString("Mods", "speedrun", ""), "1");
    EXPECT_TRUE(diagnostics().empty());
}

// The first start fills in the file and keeps the original beside it. The second start finds a
// full file and must neither speak nor replace that copy.
TEST_F(SaveFileTest, ACompletedFileIsNotCopiedAgainAtTheNextStart) {
    writeFile(savePath(), "[Config]\nMoney=\"12\"\n");
    playTheFirstMinute(saves, dir_ / "steam");
    const std::string copy = readFile(dir_ / "Brinkhop.qov.incomplete");
    // Drops the messages of the first start, so the check below is about the second start alone.
    capture_.clear();
    playTheFirstMinute(saves, dir_ / "steam");
    EXPECT_TRUE(diagnostics().empty()) << diagnostics()[0];
    EXPECT_EQ(readFile(dir_ / "Brinkhop.qov.incomplete"), copy) << "the first copy is what the player had";
    // Each start adds one coin: 12 becomes 13, then 14.
    EXPECT_EQ(SaveAccess(saves).readReal("Config", "Money", 0), 14);
}

// ---------------------------------------------------------------- two copies of the game

TEST_F(SaveFileTest, ASecondCopyOfTheGameSaysSoAndNeverWritesTheFile) {
    const std::string original = completeSaveText(OsKind::Desktop, 5);
    writeFile(savePath(), original);
    // ready tells the parent that the child has opened the store; done tells the child that it may
    // end.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {  // the copy started first: it owns the file while it runs
        IniStore store(savePath().string());
        // Must come before the byte on ready, or the parent could open the file first and become
        // its owner.
        store.open();
        (void)!::write(ready[1], "x", 1);
        // The read holds the child, and with it the open store, until the parent has finished its
        // checks. The child leaves by _exit, so it runs no destructors and cannot remove the
        // temporary folder the parent still uses.
        char c;
        (void)!::read(done[0], &c, 1);
        ::_exit(store.readOnly() ? 1 : 0);
    }
    char c;
    // Blocks until the child has opened the store.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    HeadlessSystem system;
    prepareSaveFile(saves, OsKind::Desktop, system);
    // Compares the whole list, so the player must be told exactly once.
    EXPECT_EQ(system.messages, std::vector<std::string>{kSaveReadOnlyMessage});
    EXPECT_TRUE(saves.readOnly());
    {
        SaveAccess save(saves);
        EXPECT_EQ(save.readReal("Config", "Money", 0), 5) << "it plays with the progress it found";
        save.write("Config", "Money", 6);
        EXPECT_EQ(save.readReal("Config", "Money", 0), 6) << "and keeps its own in memory";
    }
    // The changed money lives only in memory, and flush must say that it was not saved.
    EXPECT_FALSE(saves.flush());
    EXPECT_EQ(readFile(savePath()), original);

    (void)!::write(done[1], "x", 1);
    int status = 0;
    // Collects the child's exit code, which is 0 only if its store was writable.
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first copy owned the file";
}

// ---------------------------------------------------------------- a token an older game left in the clear

TEST_F(SaveFileTest, APlainTokenIsSealedAtTheFirstStart) {
    std::string text = completeSaveText(OsKind::Desktop, 0);
    text.replace(text.find("GJUser=\"\""), 9, "GJUser=\"oldplayer\"");
    // The file is otherwise complete, so the token is the one thing the start has to report; hence
    // exactly one diagnostic below.
    text.replace(text.find("GJToken=\"\""), 10, "GJToken=\"oldplain123\"");
    writeFile(savePath(), text);

    HeadlessSystem system;
    prepareSaveFile(saves, OsKind::Desktop, system);
    ASSERT_TRUE(saves.flush());
    EXPECT_EQ(readFile(savePath()).find("oldplain123"), std::string::npos);
    EXPECT_NE(readFile(savePath()).find("GJToken=\"enc1:"), std::string::npos);
    EXPECT_EQ(SaveAccess(saves).readString("GameJolt", "GJToken", "?"), "oldplain123");
    EXPECT_EQ(SaveAccess(saves).readString("GameJolt", "GJUser", "?"), "oldplayer");
    ASSERT_EQ(diagnostics().size(), 1u);
    EXPECT_NE(diagnostics()[0].find("stored in the clear; it is now stored encrypted"), std::string::npos)
        << diagnostics()[0];
    EXPECT_EQ(diagnostics()[0].find("oldplain123"), std::string::npos) << "a secret is never logged";
    // Goes through every file in the folder, so a backup or temporary copy with the old token
    // fails too.
    for (const std::string& name : filesIn(dir_))
        EXPECT_EQ(readFile(dir_ / name).find("oldplain123"), std::string::npos) << name << " holds the token";
}

TEST_F(KeyringTest, APlainTokenMovesToTheKeyringAtTheFirstStart) {
    // This file also lacks most keys, so the start has a reason to keep an "incomplete" copy as
    // well; the loop below checks that no such copy carries the token along.
    writeFile(savePath(),
              "[Config]\nMoney=\"3\"\n\n[GameJolt]\nGJUser=\"oldplayer\"\nGJToken=\"oldplain123\"\n");
    HeadlessSystem system;
    prepareSaveFile(saves, OsKind::Desktop, system);
    ASSERT_TRUE(saves.flush());
    ASSERT_EQ(keyring.held.size(), 1u);
    EXPECT_EQ(keyring.held.begin()->second, "oldplain123");
    EXPECT_NE(readFile(savePath()).find("GJToken=\"\"\n"), std::string::npos);
    EXPECT_EQ(readToken(), "oldplain123");
    for (const std::string& name : filesIn(dir_))
        EXPECT_EQ(readFile(dir_ / name).find("oldplain123"), std::string::npos) << name << " holds the token";
    // No count here, because the missing keys can bring messages of their own. The one about the
    // token must come first.
    ASSERT_FALSE(diagnostics().empty());
    EXPECT_NE(diagnostics()[0].find("it is now kept in the desktop's keyring"), std::string::npos)
        << diagnostics()[0];
}

TEST(LevelKey, NamesChapterAndLevel) {
    EXPECT_EQ(levelKey(1, 1), "C1_Lvl1");
    EXPECT_EQ(levelKey(2, 10), "C2_Lvl10");
    EXPECT_EQ(levelKey(8, 7), "C8_Lvl7");
}

}  // namespace
}  // namespace bh
