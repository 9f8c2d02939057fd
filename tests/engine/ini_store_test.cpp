#include "engine/ini_store.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// Look at the disk on every open, so that changes made by the test are seen.
constexpr std::chrono::nanoseconds kAlwaysLook{0};

// A missing file gives an empty string, the same as an empty file, so tests that care about the
// difference also ask fs::exists().
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Rewrites the file in place, so it stays the same file on disk, unlike one that is renamed over
// the path.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because a directory is listed in no fixed order, and the tests compare the result with a
// literal list.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class IniStoreTest : public ::testing::Test {
protected:
    // Only builds the path; the file does not exist until a test or a store makes it.
    std::string file(const std::string& name = "test.ini") const { return (dir_ / name).string(); }

    // dir_ is initialised from folder_, so their order matters.
    TempFolder folder_{"brinkhop-ini"};
    const fs::path dir_ = folder_.path();
    // What the store reported while the test ran, through the one sink.
    std::vector<std::string> diagnostics() const { return capture_.texts(); }
    // As a member it is in place before the test body starts and outlives the stores made there,
    // so messages from their destructors are caught too.
    DiagCapture capture_;
};

// ---------------------------------------------------------------- parsing

struct ReadCase {
    // Becomes the end of the test name, where only letters, digits and underscores are allowed.
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* expected;
};

class IniParseAccepts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniParseAccepts, ReadsTheValue) {
    const ReadCase& c = GetParam();
    IniDocument doc;
    IniParseError error;
    ASSERT_TRUE(IniDocument::parse(c.text, doc, &error)) << "line " << error.line << ": " << error.reason;
    // find() returns a pointer so that a missing key differs from an empty value: null for the
    // first, an empty string for the second. It has to be checked before it is read.
    const std::string* value = doc.find(c.section, c.key);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.expected);
}

// The accepted forms in short: keys before the first header belong to the section with the empty
// name, a line is split at its first equals sign, so k=a=b gives "a=b", and blanks are trimmed
// outside quotes but kept inside them. When a key is repeated the last value counts, and a section
// that appears twice is merged.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, IniParseAccepts,
    ::testing::Values(
        ReadCase{"bom", "\xEF\xBB\xBF[Config]\nMoney=\"5\"\n", "Config", "Money", "5"},
        ReadCase{"crlf", "[Config]\r\nMoney=7\r\nTotalCoins=8\r\n", "Config", "TotalCoins", "8"},
        ReadCase{"blanks_around_names", "  [ Config ]  \n  Money   =   9  \n", "Config", "Money", "9"},
        ReadCase{"tabs", "[Config]\n\tMoney\t=\t4\t\n", "Config", "Money", "4"},
        ReadCase{"quotes_keep_inner_blanks", "[GameJolt]\nGJUser = \"  bob  \"\n", "GameJolt", "GJUser",
                 "  bob  "},
        ReadCase{"comments_and_blank_lines", "; by hand\n\n# other style\n[Config]\n; note\nMoney=3\n\n",
                 "Config", "Money", "3"},
        ReadCase{"comment_after_section", "[A] ; note\nk=1", "A", "k", "1"},
        ReadCase{"keys_before_any_section", "Version=2\n[Config]\nMoney=1\n", "", "Version", "2"},
        ReadCase{"repeated_key_last_value_wins", "[A]\nk=1\nk=2\n", "A", "k", "2"},
        ReadCase{"repeated_section_merges", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "A", "z", "3"},
        ReadCase{"empty_value", "[A]\nk=\n", "A", "k", ""},
        ReadCase{"empty_quotes", "[A]\nk=\"\"\n", "A", "k", ""},
        ReadCase{"equals_inside_value", "[A]\nk=a=b\n", "A", "k", "a=b"},
        ReadCase{"utf8_text", "[A]\nname=\"Zo\xC3\xAB\"\n", "A", "name", "Zo\xC3\xAB"},
        ReadCase{"fixed_decimals", "[Best_Time]\nC1_Lvl1=\"12.000000\"\n", "Best_Time", "C1_Lvl1",
                 "12.000000"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CorruptCase {
    const char* name;
    std::string text;
    int line;
};

class IniParseRejects : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(IniParseRejects, ReportsTheLine) {
    const CorruptCase& c = GetParam();
    IniDocument doc;
    IniParseError error;
    EXPECT_FALSE(IniDocument::parse(c.text, doc, &error));
    EXPECT_EQ(error.line, c.line) << error.reason;
    EXPECT_FALSE(error.reason.empty());
    // A refused text must leave nothing behind, even when good lines came before the damage, so a
    // caller cannot go on with half a file.
    EXPECT_TRUE(doc.empty());
}

// The texts with a NUL byte are built with an explicit length, since a plain literal would end at
// that byte: "[A]", a line end, "k=1", the NUL and another line end make 9 bytes. A changed text
// needs its length counted again. The bytes C0 AF are a two-byte form of a character that fits in
// one, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(Damaged, IniParseRejects,
                         ::testing::Values(CorruptCase{"stray_line", "[Config]\nMoney=1\nhello\n", 3},
                                           CorruptCase{"unclosed_section", "[Config\nMoney=1\n", 1},
                                           CorruptCase{"empty_section_name", "[ ]\n", 1},
                                           CorruptCase{"text_after_section", "[A] x\n", 1},
                                           CorruptCase{"empty_key", "[A]\n=5\n", 2},
                                           CorruptCase{"nul_byte", std::string("[A]\nk=1\0\n", 9), 2},
                                           CorruptCase{"invalid_utf8", "[A]\n\nk=\xFF\xFE\n", 3},
                                           CorruptCase{"overlong_utf8", "[A]\nk=\xC0\xAF\n", 2},
                                           CorruptCase{"lone_carriage_return", "[A]\rk=1\n", 1},
                                           CorruptCase{"torn_then_garbage",
                                                       std::string("[Config]\nMoney=1\x00\x13\x9c", 19), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    std::string text;
    int cutLine;          // 0: the file ends cleanly
    const char* lastKey;  // the last key read from section A
    const char* lastValue;
};

class IniParseCutShort : public ::testing::TestWithParam<CutCase> {};

// A text that stops in the middle of its last line still parses: the partial line is dropped, its
// number is handed back, and the lines before it stay usable. This differs from damage, which
// refuses the whole text.
TEST_P(IniParseCutShort, KeepsTheWholeLinesBeforeTheCut) {
    const CutCase& c = GetParam();
    IniDocument doc;
    IniParseError error;
    // Starts at -1 so that a parser that forgot to set it would not pass for one that reported 0.
    int cutLine = -1;
    ASSERT_TRUE(IniDocument::parse(c.text, doc, &error, &cutLine)) << error.reason;
    EXPECT_EQ(cutLine, c.cutLine);
    ASSERT_FALSE(doc.keys("A").empty());
    EXPECT_EQ(doc.keys("A").back(), c.lastKey);
    EXPECT_EQ(*doc.find("A", c.lastKey), c.lastValue);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniParseCutShort,
    ::testing::Values(CutCase{"in_a_value", "[A]\nk=\"1\"\nj=\"12", 3, "k", "1"},
                      CutCase{"after_the_opening_quote", "[A]\nk=\"1\"\nj=\"", 3, "k", "1"},
                      CutCase{"in_a_key", "[A]\nk=\"1\"\nTroph", 3, "k", "1"},
                      CutCase{"in_a_section_name", "[A]\nk=\"1\"\n\n[Game", 4, "k", "1"},
                      CutCase{"crlf_file", "[A]\r\nk=\"1\"\r\nj=\"2", 3, "k", "1"},
                      CutCase{"whole_last_line_without_end", "[A]\nk=\"1\"\nj=\"2\"", 0, "j", "2"},
                      CutCase{"unquoted_last_line_without_end", "[A]\nk=1\nj=2", 0, "j", "2"},
                      CutCase{"cut_at_a_line_end", "[A]\nk=\"1\"\n", 0, "k", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no whole line before it, a partial line is an error instead of a cut. Otherwise any short
// text would pass as an empty save.
TEST(IniParseCutShortOnly, AFileThatIsOnlyAPartialLineIsNotASaveFile) {
    IniDocument doc;
    IniParseError error;
    EXPECT_FALSE(IniDocument::parse("garbage", doc, &error));
    EXPECT_EQ(error.line, 1);
}

// ---------------------------------------------------------------- numbers

class IniNumberRoundTrip : public ::testing::TestWithParam<double> {};

// Compares the bytes, which is stricter than ==, as that would take -0.0 for 0.0. The odd start
// value shows up if the parser returns true without storing anything.
TEST_P(IniNumberRoundTrip, ReadsBackExactly) {
    const double value = GetParam();
    double back = 12345;
    ASSERT_TRUE(parseIniNumber(formatIniNumber(value), back)) << formatIniNumber(value);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << formatIniNumber(value);
}

// Values that lose digits easily: 0.1 + 0.2 needs 17 significant digits to come back exactly,
// 5e-324 is the smallest positive double and 1.7976931348623157e308 the largest. 9007199254740993
// has no double of its own and is already rounded to ...992 by the compiler.
INSTANTIATE_TEST_SUITE_P(Values, IniNumberRoundTrip,
                         ::testing::Values(12.345, -1.0, 0.0, 0.1 + 0.2, 1.0 / 3.0, 123456789.125, 1e-300,
                                           1e21, -0.5, 9007199254740993.0, 5e-324, 1.7976931348623157e308));

// nan and infinity become "0", so the formatter does not produce a text that parseIniNumber()
// would refuse.
TEST(IniNumbers, WriteShortFormsThatStayStable) {
    EXPECT_EQ(formatIniNumber(12.345), "12.345");
    EXPECT_EQ(formatIniNumber(-1), "-1");
    EXPECT_EQ(formatIniNumber(0), "0");
    EXPECT_EQ(formatIniNumber(150), "150");
    EXPECT_EQ(formatIniNumber(std::nan("")), "0");
    EXPECT_EQ(formatIniNumber(INFINITY), "0");
}

struct NumberText {
    const char* text;
    bool ok;
    double value;
};

class IniNumberParse : public ::testing::TestWithParam<NumberText> {};

// On failure the output must stay untouched, which is why -777 is expected back. A caller can put
// its default there first.
TEST_P(IniNumberParse, AcceptsOnlyDecimalNumbers) {
    const NumberText& c = GetParam();
    double value = -777;
    EXPECT_EQ(parseIniNumber(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -777) << c.text;
}

// The whole text has to be a number, apart from blanks around it: "12abc" fails instead of giving
// 12. Hexadecimal, nan and inf are refused although the C function strtod() takes them, and 1e400
// is refused because it does not fit a double.
INSTANTIATE_TEST_SUITE_P(Texts, IniNumberParse,
                         ::testing::Values(NumberText{"12.000000", true, 12}, NumberText{" 7 ", true, 7},
                                           NumberText{"+3", true, 3}, NumberText{".5", true, 0.5},
                                           NumberText{"-1", true, -1}, NumberText{"1e3", true, 1000},
                                           NumberText{"", false, 0}, NumberText{"   ", false, 0},
                                           NumberText{"abc", false, 0}, NumberText{"12abc", false, 0},
                                           NumberText{"nan", false, 0}, NumberText{"inf", false, 0},
                                           NumberText{"1e400", false, 0}, NumberText{"0x10", false, 0},
                                           NumberText{"--1", false, 0}, NumberText{"+-1", false, 0},
                                           NumberText{"No_Medal", false, 0}));

// ---------------------------------------------------------------- the document

TEST(IniDocumentText, KeepsOrderAndWritesQuotedValues) {
    // Sections and keys keep the order in which they were first set, and setting b again changes
    // its value without moving it. The section with the empty name is last in sectionNames() but
    // is written first: after a header its keys would be read as part of that section.
    IniDocument doc;
    doc.set("S", "b", "2");
    doc.set("S", "a", "x y");
    doc.set("T", "k", "");
    doc.set("S", "b", "3");  // replaced in place
    doc.set("", "loose", "1");
    EXPECT_EQ(doc.toText(), "loose=\"1\"\n\n[S]\nb=\"3\"\na=\"x y\"\n\n[T]\nk=\"\"\n");
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"S", "T", ""}));
    EXPECT_EQ(doc.keys("S"), (std::vector<std::string>{"b", "a"}));

    IniDocument back;
    ASSERT_TRUE(IniDocument::parse(doc.toText(), back));
    EXPECT_EQ(back.toText(), doc.toText());
}

// A value has to fit on one line of valid UTF-8, or it would damage the file for the next reader.
// The line feed and the carriage return each become a blank, and the lone byte EB becomes a
// question mark. Quotes inside a value stay, because reading removes only the outer pair.
TEST(IniDocumentText, ValuesThatCannotSitOnALineStillReadBack) {
    IniDocument doc;
    doc.set("A", "newline", "two\nlines\r");
    doc.set("A", "quoted", "\"quoted\"");
    doc.set("A", "latin1", "Zo\xEB");
    IniDocument back;
    ASSERT_TRUE(IniDocument::parse(doc.toText(), back));
    EXPECT_EQ(*back.find("A", "newline"), "two lines ");
    EXPECT_EQ(*back.find("A", "quoted"), "\"quoted\"");
    EXPECT_EQ(*back.find("A", "latin1"), "Zo?");
}

// ---------------------------------------------------------------- the store

TEST_F(IniStoreTest, WrittenValuesReadBackFromAFreshStore) {
    {
        // There is no flush() here: once this scope has ended, the values have to be on disk for
        // the next store.
        IniStore store(file());
        store.open();
        store.write("Best_Time", "C1_Lvl1", 12.345);
        store.write("Medals", "C1_Lvl1", "Gold");
        store.write("Config", "Money", 0.1 + 0.2);
        ASSERT_TRUE(store.close());
    }
    // A separate store with nothing in memory, so what it returns can only come from the file. The
    // same double has to come back, hence the exact comparison with 0.1 + 0.2.
    IniStore fresh(file());
    fresh.open();
    EXPECT_EQ(fresh.readReal("Best_Time", "C1_Lvl1", -1), 12.345);
    EXPECT_EQ(fresh.readString("Medals", "C1_Lvl1", "No_Medal"), "Gold");
    EXPECT_EQ(fresh.readReal("Config", "Money", 0), 0.1 + 0.2);
    EXPECT_EQ(fresh.readReal("Medals", "C1_Lvl1", 42), 42) << "text is not a number";
    EXPECT_EQ(fresh.readReal("Config", "Missing", 7), 7);
    EXPECT_EQ(fresh.readString("Nowhere", "Missing", "def"), "def");
    EXPECT_TRUE(diagnostics().empty());
}

// forPath() returns a reference, and comparing addresses shows whether two calls share one store
// and thus one set of unsaved values.
TEST_F(IniStoreTest, ForPathSharesOneStore) {
    EXPECT_EQ(&IniStore::forPath(file("a.ini")), &IniStore::forPath(file("a.ini")));
    EXPECT_NE(&IniStore::forPath(file("a.ini")), &IniStore::forPath(file("b.ini")));
}

// Goes through the three ways a file can change between a close() and the next open(): another
// file renamed over it, the same file rewritten, and the file removed.
TEST_F(IniStoreTest, OpenNoticesAChangeOnDisk) {
    writeFile(file(), "[Config]\nMoney=1\n");
    IniStore store(file(), kAlwaysLook);
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 1);
    store.close();

    // Replaced by another program, as an editor saving a copy would.
    writeFile(file("other.ini"), "[Config]\nMoney=2\n");
    fs::rename(file("other.ini"), file());
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 2);
    store.close();

    // 345 is two bytes longer than 2, so the size differs even if both writes fall within one tick
    // of the file's timestamp.
    writeFile(file(), "[Config]\nMoney=345\n");  // rewritten in place
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 345);
    store.close();

    // With the file gone the store has to forget what it read earlier: the default of 0 comes
    // back, not the 345 from before.
    fs::remove(file());
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 0);
    EXPECT_FALSE(store.exists());
}

TEST_F(IniStoreTest, ReadingNeverWritesTheFile) {
    IniStore store(file(), kAlwaysLook);
    store.open();
    // The default is handed back without being stored; if it were kept as a value, close() would
    // have something to write.
    EXPECT_EQ(store.readReal("Config", "Money", 3), 3);
    EXPECT_TRUE(store.close());
    EXPECT_FALSE(fs::exists(file())) << "a read-only access created the file";

    // The blanks around the equals sign are not how the store writes a line, so a rewrite would
    // show in the bytes as well as in the timestamp.
    writeFile(file(), "[Config]\nMoney = 5 \n");
    const auto before = fs::last_write_time(file());
    store.open();
    store.readReal("Config", "Money", 0);
    store.close();
    EXPECT_EQ(readFile(file()), "[Config]\nMoney = 5 \n");
    EXPECT_EQ(fs::last_write_time(file()), before);
}

TEST_F(IniStoreTest, WritingCloseLeavesNoTemporaryFileAndKeepsTheMode) {
    IniStore store(file());
    for (int i = 0; i < 3; ++i) {
        store.open();
        store.write("Config", "JumpsPerformed", i);
        ASSERT_TRUE(store.close());
    }
    // Waits for pending saves; before that a temporary file could still be in the folder. The lock
    // file stays beside the save on purpose of the expected list, so it is not counted as a
    // leftover.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"test.ini", "test.ini.lock"}));

    ::chmod(file().c_str(), 0640);
    // The mode was set to 0640 by hand just before. Saving has to carry it over to the new
    // content.
    store.open();
    store.write("Config", "JumpsPerformed", 9);
    ASSERT_TRUE(store.close());
    ASSERT_TRUE(store.flush());
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(file()), "[Config]\nJumpsPerformed=\"9\"\n");
}

// Neither a nor b exists, so the whole chain of folders has to be made when the file is saved.
TEST_F(IniStoreTest, CloseCreatesAMissingFolder) {
    const std::string nested = (dir_ / "a" / "b" / "save.ini").string();
    IniStore store(nested);
    store.open();
    store.write("Config", "Money", 1);
    EXPECT_TRUE(store.close());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(nested), "[Config]\nMoney=\"1\"\n");
}

// The first two lines are fine, and the bytes that end the third are not text. The store refuses
// the file as a whole, so Money reads as the default 0 and not as 15. The damaged file is left
// alone until something has to be saved, and only then copied to .bad.
TEST_F(IniStoreTest, CorruptFileReadsDefaultsAndIsKeptBeforeTheFirstWrite) {
    const std::string damaged("[Config]\nMoney=\"15\"\nJumps\x00\x9c\xff", 28);
    writeFile(file(), damaged);
    IniStore store(file(), kAlwaysLook);
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 0);
    store.close();
    store.open();  // the same damaged file: no second diagnostic
    store.close();
    ASSERT_EQ(diagnostics().size(), 1u);
    EXPECT_NE(diagnostics()[0].find(file()), std::string::npos) << diagnostics()[0];
    EXPECT_NE(diagnostics()[0].find("line 3"), std::string::npos) << diagnostics()[0];
    EXPECT_EQ(capture_.lines()[0].source, "ini");
    EXPECT_EQ(capture_.lines()[0].level, DiagLevel::Warning);
    EXPECT_TRUE(store.corrupt());
    EXPECT_FALSE(fs::exists(file() + ".bad")) << "nothing written yet";
    EXPECT_EQ(readFile(file()), damaged);

    // The first write to a damaged file: its bytes go to .bad and the new file starts from
    // nothing, so it holds JumpsPerformed but not the old Money.
    store.open();
    store.write("Config", "JumpsPerformed", 1);
    ASSERT_TRUE(store.close());
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file() + ".bad"), damaged);
    EXPECT_EQ(readFile(file()), "[Config]\nJumpsPerformed=\"1\"\n");
    EXPECT_FALSE(store.corrupt());

    // A later damaged file replaces the older .bad copy.
    writeFile(file(), "garbage");
    store.open();
    store.write("Config", "Money", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file() + ".bad"), "garbage");
    // There is a single .bad file, holding the latest damage, so repeated damage does not fill the
    // folder.
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"test.ini", "test.ini.bad", "test.ini.lock"}));
}

TEST_F(IniStoreTest, TheCopyOfAnUnreadableFileIsTheOwnersAloneAndFiltered) {
    writeFile(file(), "[GameJolt]\nGJToken=plain-secret\nJumps\x01\n");
    fs::permissions(file(), fs::perms(0644));
    IniStore store(file());
    store.filterBadCopies([](const std::string& bytes) {
        std::string out = bytes;
        out.replace(out.find("plain-secret"), 12, "");
        return out;
    });
    store.write("Config", "Money", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file() + ".bad"), "[GameJolt]\nGJToken=\nJumps\x01\n");
    EXPECT_EQ(fs::status(file() + ".bad").permissions() & fs::perms::all, fs::perms(0600));
}

// A folder can be neither read nor replaced. The store goes on in memory: flush() reports failure,
// the folder and its contents stay, and the written value can still be read. At least two
// diagnostics are expected, as both reading and saving fail.
TEST_F(IniStoreTest, UnreadablePathReadsDefaultsAndIsNeverReplaced) {
    fs::create_directory(file());  // a folder where the file should be
    writeFile(fs::path(file()) / "inside", "keep me");
    IniStore store(file());
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 4), 4);
    store.write("Config", "Money", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readFile(fs::path(file()) / "inside"), "keep me");
    EXPECT_GE(diagnostics().size(), 2u);
    EXPECT_EQ(store.readReal("Config", "Money", 0), 5) << "the write stays in memory";
}

// A plain file stands where the parent folder should be, so the folder cannot be made and each
// save fails. The values must survive that, including the next open(), which may not replace them
// with what is on disk.
TEST_F(IniStoreTest, FailedWriteKeepsTheValuesForTheNextClose) {
    const fs::path blocker = dir_ / "blocker";
    writeFile(blocker, "a file, not a folder");
    IniStore store((blocker / "save.ini").string());
    store.open();
    store.write("Config", "Money", 8);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.close());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(diagnostics().size(), 1u) << "a failing write is reported once";
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 8);

    // Once the obstacle is gone flush() succeeds without a new write(), because the values of the
    // failed save are still pending.
    fs::remove(blocker);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(blocker / "save.ini"), "[Config]\nMoney=\"8\"\n");
}

// ---------------------------------------------------------------- large files

TEST_F(IniStoreTest, AFileOfAHundredThousandSectionsLoadsAndReadsBack) {
    // The size guards against a parser that searches all earlier sections at each header: that
    // would take about 100000 * 100000 / 2, or five billion, comparisons. Config is added last and
    // makes the count of sections kSections + 1.
    constexpr int kSections = 100000;
    std::string text;
    for (int i = 0; i < kSections; ++i)
        text += "[S" + std::to_string(i) + "]\nk=\"" + std::to_string(i) + "\"\n";
    text += "[Config]\nMoney=\"77\"\n";
    writeFile(file(), text);
    IniStore store(file());
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 77);
    EXPECT_EQ(store.readReal("S99999", "k", -1), 99999);
    EXPECT_EQ(store.readReal("S0", "k", -1), 0);
    EXPECT_EQ(store.document().sectionNames().size(), kSections + 1u);
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(IniStoreTest, AFileLargerThanTheLimitIsNotReadButKept) {
    {
        std::ofstream out(file(), std::ios::binary);
        out << "[Config]\nMoney=\"5\"\n";
    }
    fs::resize_file(file(), kMaxIniFileBytes + 1);  // a hole: no disk space used
    IniStore store(file());
    store.open();
    // The start of the file is valid and says 5, yet the default comes back: a file over the limit
    // is not read in part.
    EXPECT_EQ(store.readReal("Config", "Money", 0), 0);
    EXPECT_TRUE(store.corrupt());
    ASSERT_EQ(diagnostics().size(), 1u);
    EXPECT_NE(diagnostics()[0].find("larger than"), std::string::npos) << diagnostics()[0];
    store.write("Config", "Money", 6);
    ASSERT_TRUE(store.flush());
    // The old file is kept in full, with its size unchanged, so the limit on reading does not
    // shorten the copy.
    EXPECT_EQ(fs::file_size(file() + ".bad"), kMaxIniFileBytes + 1);
}

// ---------------------------------------------------------------- numbers that are not finite

class IniStoreNonFinite : public IniStoreTest, public ::testing::WithParamInterface<const char*> {};

// Numbers too large for a double, such as 1e400, are treated like inf. The value is read twice and
// reported once, since a message per read would flood the log.
TEST_P(IniStoreNonFinite, ReadsTheDefaultAndSaysSoOnce) {
    writeFile(file(), std::string("[Best_Time]\nC1_Lvl1=\"") + GetParam() + "\"\n");
    IniStore store(file(), kAlwaysLook);
    store.open();
    EXPECT_EQ(store.readReal("Best_Time", "C1_Lvl1", -1), -1);
    EXPECT_EQ(store.readReal("Best_Time", "C1_Lvl1", -1), -1);  // a menu reads it every frame
    ASSERT_EQ(diagnostics().size(), 1u);
    EXPECT_NE(diagnostics()[0].find("not a finite number"), std::string::npos) << diagnostics()[0];
    EXPECT_NE(diagnostics()[0].find("C1_Lvl1"), std::string::npos) << diagnostics()[0];
}

INSTANTIATE_TEST_SUITE_P(Texts, IniStoreNonFinite,
                         ::testing::Values("nan", "NaN", "-nan", "inf", "+inf", "-Infinity", "1e400",
                                           "-1e999"));

// Plain words are normal values in a save, so asking for them as a number gives the default
// quietly. Only texts that mean a number without a finite value get a diagnostic. The reads also
// work without open() being called first.
TEST_F(IniStoreTest, TextsThatAreNotNumbersAreNotReported) {
    writeFile(file(), "[Medals]\nC1_Lvl1=\"Gold\"\nC1_Lvl2=\"\"\nC1_Lvl3=\"12abc\"\n");
    IniStore store(file());
    for (const char* key : {"C1_Lvl1", "C1_Lvl2", "C1_Lvl3"}) EXPECT_EQ(store.readReal("Medals", key, 4), 4);
    EXPECT_TRUE(diagnostics().empty());
}

// A refused write leaves the earlier value in place instead of storing the "0" that
// formatIniNumber() would give. Each of the two refusals is reported.
TEST_F(IniStoreTest, ANumberThatIsNotFiniteIsNeverWritten) {
    IniStore store(file());
    store.write("Best_Time", "C1_Lvl1", 31.5);
    store.write("Best_Time", "C1_Lvl1", std::nan(""));
    store.write("Best_Time", "C1_Lvl1", -INFINITY);
    EXPECT_EQ(store.readReal("Best_Time", "C1_Lvl1", -1), 31.5);
    EXPECT_EQ(diagnostics().size(), 2u);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file()), "[Best_Time]\nC1_Lvl1=\"31.5\"\n");
}

// ---------------------------------------------------------------- odd things at the path

TEST_F(IniStoreTest, AFifoAtThePathNeverBlocksAndIsNeverReplaced) {
    // Opening a FIFO for reading normally waits until somebody opens it for writing, which would
    // hang the game here, as nobody does.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    IniStore store(file());
    store.open();  // must not wait for a writer to open the FIFO
    EXPECT_EQ(store.readReal("Config", "Money", 3), 3);
    EXPECT_TRUE(store.notAFile());
    store.write("Config", "Money", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.readReal("Config", "Money", 0), 4) << "the write stays in memory";
    EXPECT_TRUE(fs::is_fifo(file()));
    EXPECT_FALSE(fs::exists(file() + ".bad"));
    // The first message comes from opening and names the kind of file; a later one comes from the
    // failed save.
    ASSERT_GE(diagnostics().size(), 2u);
    EXPECT_NE(diagnostics()[0].find("a FIFO"), std::string::npos) << diagnostics()[0];
}

TEST_F(IniStoreTest, ASymlinkedFileIsWrittenThroughTheLink) {
    fs::create_directory(dir_ / "elsewhere");
    const fs::path target = dir_ / "elsewhere" / "real.ini";
    writeFile(target, "[Config]\nMoney=\"1\"\n");
    ::chmod(target.c_str(), 0640);
    // A relative target is resolved from the folder of the link, not from the working directory,
    // so the store has to do the same to find real.ini.
    fs::create_symlink("elsewhere/real.ini", file());  // relative, as people make them
    IniStore store(file());
    EXPECT_EQ(store.readReal("Config", "Money", 0), 1);
    store.write("Config", "Money", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_symlink(file())) << "the link was replaced by a plain file";
    EXPECT_EQ(readFile(target), "[Config]\nMoney=\"2\"\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing may be left beside the real file, neither a temporary file nor a lock.
    EXPECT_EQ(filesIn(dir_ / "elsewhere"), std::vector<std::string>{"real.ini"});
    EXPECT_TRUE(diagnostics().empty());
}

// The .bad file has to be a real copy of the bytes. If the link itself were moved there, it would
// still point at real.ini, which is then overwritten, and the damaged content would be lost.
TEST_F(IniStoreTest, AnUnreadableFileBehindASymlinkIsKeptWithItsBytes) {
    const fs::path target = dir_ / "real.ini";
    writeFile(target, "garbage\x01");
    fs::create_symlink(target, file());
    IniStore store(file());
    store.write("Config", "Money", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::is_symlink(file() + ".bad"));
    EXPECT_EQ(readFile(file() + ".bad"), "garbage\x01");
    EXPECT_EQ(readFile(target), "[Config]\nMoney=\"2\"\n");
}

// ---------------------------------------------------------------- the writer thread

TEST_F(IniStoreTest, TheFileOnlyEverHoldsWholeVersionsInTheOrderWritten) {
    // Saves 400 versions while a second thread keeps reading the file. The same number is written
    // first in section A and last in section Z, with 50 keys between them, so a file that mixes
    // two versions or stops early shows as two different numbers or a missing Z.
    constexpr int kWrites = 400;
    IniStore store(file());
    std::atomic<bool> done{false};
    // Filled by the reader thread and looked at only after join(), so it needs no lock.
    std::vector<std::string> problems;
    std::thread reader([&] {
        double last = -1;
        while (!done) {
            std::string text;
            if (!readRegularFile(file(), text, nullptr)) continue;  // not made yet
            IniDocument doc;
            int cut = 0;
            double n = -1, check = -2;
            // The order matters: the text has to parse without a cut and Z has to be there before
            // the numbers are compared. Seeing the same version twice is fine, and so is missing
            // some; only going back is a problem.
            if (!IniDocument::parse(text, doc, nullptr, &cut) || cut != 0 || !doc.find("Z", "n") ||
                !parseIniNumber(*doc.find("A", "n"), n) || !parseIniNumber(*doc.find("Z", "n"), check) ||
                n != check)
                problems.push_back("torn: " + text.substr(0, 80));
            else if (n < last)
                problems.push_back("older after newer: " + std::to_string(n) + " after " +
                                   std::to_string(last));
            // Keeps the highest number seen, so a torn read, which may leave n at -1, does not
            // hide an older version that turns up later.
            last = std::max(last, n);
        }
    });
    for (int n = 0; n < kWrites; ++n) {
        store.open();
        store.write("A", "n", n);
        for (int k = 0; k < 50; ++k) store.write("M", "k" + std::to_string(k), n * 100 + k);
        store.write("Z", "n", n);
        EXPECT_EQ(store.readReal("A", "n", -1), n) << "a reader sees the write at once";
        store.close();
    }
    // Comes before `done` is set, so the reader is still watching when the last version is saved.
    // It is an EXPECT because an early return would destroy a thread that was not joined, which
    // ends the program.
    EXPECT_TRUE(store.flush());
    done = true;
    reader.join();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    IniStore fresh(file());
    EXPECT_EQ(fresh.readReal("Z", "n", -1), kWrites - 1);
}

struct tRoomEndSaver : Entity {
    // Static because create() passes only a position, so the entity has no other way to be given
    // the store. The test has to set it before the room ends.
    static inline IniStore* store = nullptr;
    void onRoomEnd() override {
        store->write("Completed", "C1_Lvl1", 1);
        store->close();
    }
};
BH_ROOT_KIND(tRoomEndSaver, "", 0, false);

TEST_F(IniStoreTest, TheGameWaitsForTheFileOnRoomChangesAndAtItsEnd) {
    // Declared before the world, so it is destroyed after the game whose handler uses it.
    IniStore store(file());
    for (int k = 0; k < 5000; ++k) store.write("Padding", "k" + std::to_string(k), k);  // a slow write
    tRoomEndSaver::store = &store;
    TestWorld world(barrenOptions());
    // A reference to the pointer inside the world, so that reset() below destroys the world's own
    // game.
    std::unique_ptr<Game>& game = world.game;
    for (const char* name : {"Room_A", "Room_B"}) {
        RoomData room;
        room.name = name;
        game->addRoom(room);
    }
    std::string error;
    ASSERT_TRUE(game->start("Room_A", error)) << error;
    game->create<tRoomEndSaver>(0, 0);
    game->gotoRoom("Room_B");
    // The room change takes place in this step and runs onRoomEnd(), which saves and closes. The
    // file is read right afterwards without flush(), so the step itself has to wait for the slow
    // save.
    game->step();
    IniDocument doc;
    ASSERT_TRUE(IniDocument::parse(readFile(file()), doc));
    ASSERT_NE(doc.find("Completed", "C1_Lvl1"), nullptr) << "written by a room end handler";

    store.write("Config", "Money", 9);
    store.close();
    // Again no flush(): destroying the game has to wait for the save that close() started.
    game.reset();
    ASSERT_TRUE(IniDocument::parse(readFile(file()), doc));
    ASSERT_NE(doc.find("Config", "Money"), nullptr);
    EXPECT_EQ(*doc.find("Config", "Money"), "9");
}

// ---------------------------------------------------------------- two programs on one file

// Blocks until the other end of `fd` writes a byte.
void awaitSignal(int fd) {
    // A signal can interrupt read(), which is then tried again. A result of 0 means that all
    // writing ends are closed, and it ends the wait as a byte does.
    char c = 0;
    while (::read(fd, &c, 1) < 0 && errno == EINTR) {}
}
// The ! uses the result of write(), because compilers may warn about an ignored result even behind
// a cast to void.
void sendSignal(int fd) { (void)!::write(fd, "x", 1); }

// The two processes take turns over the pipes. The child opens its store and signals; the parent
// opens a second one, finds it read-only and signals; the child saves 5 and signals; the parent
// checks that it sees 5 but cannot save 4, and at last lets the child go.
TEST_F(IniStoreTest, ASecondProgramOnTheFileReadsItButNeverWritesIt) {
    writeFile(file(), "[Config]\nMoney=\"3\"\n");
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    // Forked before this process makes a store: fork() copies only the calling thread, so a writer
    // thread started earlier would be absent in the child.
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {  // the copy of the game that started first
        IniStore store(file());
        store.open();
        sendSignal(toParent[1]);
        awaitSignal(toChild[0]);
        store.write("Config", "Money", 5);
        // Has to finish before the signal, because the parent then expects to find 5 on disk.
        store.flush();
        sendSignal(toParent[1]);
        // Keeps the store, and with it the lock, alive until the parent has finished its checks.
        // Then _exit() leaves without running the rest of the test program in the child, and its
        // code tells the parent whether the owner was read-only.
        awaitSignal(toChild[0]);
        ::_exit(store.readOnly() ? 1 : 0);
    }
    awaitSignal(toParent[0]);
    {
        IniStore second(file(), kAlwaysLook);
        second.open();
        EXPECT_TRUE(second.readOnly());
        ASSERT_EQ(diagnostics().size(), 1u);
        EXPECT_NE(diagnostics()[0].find("another copy of the game"), std::string::npos) << diagnostics()[0];
        EXPECT_EQ(second.readReal("Config", "Money", 0), 3);

        sendSignal(toChild[1]);
        awaitSignal(toParent[0]);
        second.open();
        EXPECT_EQ(second.readReal("Config", "Money", 0), 5) << "it follows what the owner writes";

        // A read-only store still takes the value in memory, so the second game can go on playing,
        // but both ways of saving report failure and the file keeps the owner's 5.
        second.write("Config", "Money", 4);
        EXPECT_EQ(second.readReal("Config", "Money", 0), 4);
        EXPECT_FALSE(second.close());
        EXPECT_FALSE(second.flush());
        EXPECT_EQ(readFile(file()), "[Config]\nMoney=\"5\"\n");
    }
    sendSignal(toChild[1]);
    int status = 0;
    // Waits until the owner has really ended; the lock is not free before that, and the store made
    // next would be read-only as well.
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the owner was read-only";

    IniStore later(file());  // the owner has ended: the file is free again
    later.open();
    EXPECT_FALSE(later.readOnly());
    later.write("Config", "Money", 6);
    EXPECT_TRUE(later.flush());
    EXPECT_EQ(readFile(file()), "[Config]\nMoney=\"6\"\n");
}

// Someone removes the lock file (or the whole folder) under a running copy:
// before its next write the copy sees that its lock is no longer the one on
// the path. It locks the new file, or, when a second copy got there first,
// stops writing and says so, so the two never write over each other.
TEST_F(IniStoreTest, ALockTakenAwayIsTakenAgainOrTheCopyStopsWriting) {
    const std::string lock = file() + ".lock";
    {
        IniStore store(file(), kAlwaysLook);
        store.open();
        store.write("Config", "Money", 1);
        ASSERT_TRUE(store.flush());
        fs::remove_all(dir_);  // the whole save folder goes
        store.write("Config", "Money", 2);
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.readOnly());
        EXPECT_EQ(readFile(file()), "[Config]\nMoney=\"2\"\n");
        EXPECT_TRUE(fs::exists(lock)) << "locked again";
        ASSERT_EQ(diagnostics().size(), 1u);
        EXPECT_NE(diagnostics()[0].find("it is locked again"), std::string::npos) << diagnostics()[0];

        // Now the lock file goes and a second copy starts and takes the new one.
        fs::remove(lock);
        int toParent[2], toChild[2];
        ASSERT_EQ(::pipe(toParent), 0);
        ASSERT_EQ(::pipe(toChild), 0);
        const pid_t second = ::fork();
        ASSERT_GE(second, 0);
        if (second == 0) {  // another program: it locks the new lock file and writes
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            const bool wrote = writeFileAtomically(file(), "[Config]\nMoney=\"100\"\n", nullptr);
            sendSignal(toParent[1]);
            awaitSignal(toChild[0]);
            ::_exit(locked && wrote ? 0 : 1);
        }
        awaitSignal(toParent[0]);
        store.write("Config", "Money", 3);
        EXPECT_FALSE(store.close());
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.readReal("Config", "Money", 0), 3) << "its progress stays in memory";
        EXPECT_EQ(readFile(file()), "[Config]\nMoney=\"100\"\n") << "the second copy's file is left alone";
        ASSERT_EQ(diagnostics().size(), 2u);
        EXPECT_NE(diagnostics()[1].find("no longer writes the file"), std::string::npos) << diagnostics()[1];
        sendSignal(toChild[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(second, &status, 0), second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy owned the file";
    }
}

// The lock keeps out other programs, not other stores of the same one, so the store that came
// second can save too.
TEST_F(IniStoreTest, StoresOfOneProgramShareItsLock) {
    IniStore first(file()), second(file());
    first.open();
    second.open();
    EXPECT_FALSE(first.readOnly());
    EXPECT_FALSE(second.readOnly());
    second.write("Config", "Money", 1);
    EXPECT_TRUE(second.flush());
    EXPECT_TRUE(diagnostics().empty());
}

// The whole text a writer writes: many keys, and a last section that is
// only there when the rest is.
std::string fullSave(long n) {
    // 40 sections of 10 keys with the same number in each, and End after them all. A text that
    // lacks its tail therefore lacks End, which is what problemWith() looks for.
    IniDocument doc;
    for (int s = 0; s < 40; ++s)
        for (int k = 0; k < 10; ++k)
            doc.set("S" + std::to_string(s), "k" + std::to_string(k), std::to_string(n));
    doc.set("End", "n", std::to_string(n));
    return doc.toText();
}

// A writer that never stops: through a store (its lock, its writer thread)
// or with plain atomic writes.
[[noreturn]] void writeForever(const std::string& path, bool throughStore) {
    // Neither loop has a way out, so this function does not return, and a forked child that calls
    // it stays out of the test code that follows. The store branch copies the whole save key by
    // key before each close().
    if (throughStore) {
        IniStore store(path);
        for (long n = 0;; ++n) {
            store.open();
            IniDocument doc;
            IniDocument::parse(fullSave(n), doc);
            for (const std::string& section : doc.sectionNames())
                for (const std::string& key : doc.keys(section))
                    store.write(section, key, *doc.find(section, key));
            store.close();
        }
    }
    // Errors are ignored, as the other writer may be replacing the same file at that moment.
    for (long n = 0;; ++n) writeFileAtomically(path, fullSave(n), nullptr);
}

// What is on disk must be one whole version, whatever was killed when.
std::string problemWith(const std::string& path) {
    // Returns an empty string when the file is whole. The tests run from the coarsest fault to the
    // finest: unreadable, empty, cut in a line, and cut between lines. S39 is the last of the 40
    // sections before End.
    std::string text, why;
    if (!readRegularFile(path, text, &why)) return "cannot be read: " + why;
    if (text.empty()) return "empty";
    IniDocument doc;
    int cut = 0;
    if (!IniDocument::parse(text, doc, nullptr, &cut) || cut != 0) return "torn";
    if (!doc.find("End", "n") || doc.keys("S39").size() != 10) return "incomplete";
    return "";
}

// Reads the file again and again until `until`, as another program (the
// other copy of the game, the cloud copy) would: the first problem seen.
std::string watch(const std::string& path, std::chrono::steady_clock::time_point until) {
    // Looks at least once, even if the time is already over on entry, as it can be with a random
    // delay of 0.
    do {
        if (std::string problem = problemWith(path); !problem.empty()) return problem;
    } while (std::chrono::steady_clock::now() < until);
    return "";
}

void killWritersAtRandomMoments(const std::string& path, bool throughStore, int trials) {
    // Starts with a whole file, so that a missing or empty one at any later moment counts as a
    // problem.
    ASSERT_TRUE(writeFileAtomically(path, fullSave(0), nullptr));
    // The fixed seed repeats the same delays in each run, though what the writers are doing at
    // those moments still varies.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> microseconds(0, 6000);
    for (int trial = 0; trial < trials; ++trial) {
        pid_t writers[2];
        // Two writers run at once, so a kill can strike while the other is still saving to the
        // same path.
        for (pid_t& writer : writers) {
            writer = ::fork();
            if (writer == 0) writeForever(path, throughStore);
        }
        std::string problem;
        // Watches for up to 6 ms and kills the first writer, then does the same with the second,
        // which has the file to itself meanwhile. After a problem the watching stops but the
        // killing does not, so no writer is left running.
        for (pid_t writer : writers) {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds(random));
            if (problem.empty()) problem = watch(path, until);
            ::kill(writer, SIGKILL);
        }
        // Waits for both to be gone, so the last look is at a file nobody changes any more. The
        // ASSERT comes after it, and an early return leaves no child behind.
        for (pid_t writer : writers) ::waitpid(writer, nullptr, 0);
        if (problem.empty()) problem = problemWith(path);
        ASSERT_EQ(problem, "") << "in trial " << trial;
    }
}

// Without a store there is no lock, so both writers replace the file in turn. Each replacement
// still has to be whole.
TEST_F(IniStoreTest, KilledAtomicWritersNeverTearOrEmptyTheFile) {
    killWritersAtRandomMoments(file(), false, 150);
}

TEST_F(IniStoreTest, KilledCopiesOfTheGameNeverTearOrEmptyTheFile) {
    killWritersAtRandomMoments(file(), true, 150);
    // Whoever owns the file next clears what killed writers left behind.
    IniStore next(file());
    // The exact list below is the check: the first save by a new owner has to remove the temporary
    // files of the killed writers and leave just the save and its lock.
    next.write("End", "n", 1);
    ASSERT_TRUE(next.flush());
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"test.ini", "test.ini.lock"}));
}

}  // namespace
}  // namespace bh
