#include "engine/ini_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bh {
namespace {

namespace fs = std::filesystem;

// Look at the disk on every open, so that changes made by the test are seen.
constexpr std::chrono::nanoseconds kAlwaysLook{0};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class IniStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bh_ini_test_XXXXXX";
        dir_ = ::mkdtemp(pattern);
        setIniDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    }
    void TearDown() override {
        setIniDiagnosticSink(nullptr);
        fs::remove_all(dir_);
    }
    std::string file(const std::string& name = "test.ini") const { return (dir_ / name).string(); }

    fs::path dir_;
    std::vector<std::string> diagnostics_;
};

// ---------------------------------------------------------------- parsing

struct ReadCase {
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
    const std::string* value = doc.find(c.section, c.key);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    OtherWriters, IniParseAccepts,
    ::testing::Values(
        ReadCase{"bom", "\xEF\xBB\xBF[Config]\nMoney=\"5\"\n", "Config", "Money", "5"},
        ReadCase{"crlf", "[Config]\r\nMoney=7\r\nTotalCoins=8\r\n", "Config", "TotalCoins", "8"},
        ReadCase{"blanks_around_names", "  [ Config ]  \n  Money   =   9  \n", "Config", "Money", "9"},
        ReadCase{"tabs", "[Config]\n\tMoney\t=\t4\t\n", "Config", "Money", "4"},
        ReadCase{"quotes_keep_inner_blanks", "[GameJolt]\nGJUser = \"  bob  \"\n", "GameJolt", "GJUser", "  bob  "},
        ReadCase{"comments_and_blank_lines", "; by hand\n\n# other style\n[Config]\n; note\nMoney=3\n\n", "Config",
                 "Money", "3"},
        ReadCase{"comment_after_section", "[A] ; note\nk=1", "A", "k", "1"},
        ReadCase{"keys_before_any_section", "Version=2\n[Config]\nMoney=1\n", "", "Version", "2"},
        ReadCase{"repeated_key_last_value_wins", "[A]\nk=1\nk=2\n", "A", "k", "2"},
        ReadCase{"repeated_section_merges", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "A", "z", "3"},
        ReadCase{"empty_value", "[A]\nk=\n", "A", "k", ""},
        ReadCase{"empty_quotes", "[A]\nk=\"\"\n", "A", "k", ""},
        ReadCase{"equals_inside_value", "[A]\nk=a=b\n", "A", "k", "a=b"},
        ReadCase{"utf8_text", "[A]\nname=\"Zo\xC3\xAB\"\n", "A", "name", "Zo\xC3\xAB"},
        ReadCase{"fixed_decimals", "[Best_Time]\nC1_Lvl1=\"12.000000\"\n", "Best_Time", "C1_Lvl1", "12.000000"}),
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
    EXPECT_TRUE(doc.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, IniParseRejects,
    ::testing::Values(CorruptCase{"stray_line", "[Config]\nMoney=1\nhello\n", 3},
                      CorruptCase{"unclosed_section", "[Config\nMoney=1\n", 1},
                      CorruptCase{"empty_section_name", "[ ]\n", 1},
                      CorruptCase{"text_after_section", "[A] x\n", 1},
                      CorruptCase{"empty_key", "[A]\n=5\n", 2},
                      CorruptCase{"nul_byte", std::string("[A]\nk=1\0\n", 9), 2},
                      CorruptCase{"invalid_utf8", "[A]\n\nk=\xFF\xFE\n", 3},
                      CorruptCase{"overlong_utf8", "[A]\nk=\xC0\xAF\n", 2},
                      CorruptCase{"lone_carriage_return", "[A]\rk=1\n", 1},
                      CorruptCase{"torn_then_garbage", std::string("[Config]\nMoney=1\x00\x13\x9c", 19), 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- numbers

class IniNumberRoundTrip : public ::testing::TestWithParam<double> {};

TEST_P(IniNumberRoundTrip, ReadsBackExactly) {
    const double value = GetParam();
    double back = 12345;
    ASSERT_TRUE(parseIniNumber(formatIniNumber(value), back)) << formatIniNumber(value);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << formatIniNumber(value);
}

INSTANTIATE_TEST_SUITE_P(Values, IniNumberRoundTrip,
                         ::testing::Values(12.345, -1.0, 0.0, 0.1 + 0.2, 1.0 / 3.0, 123456789.125, 1e-300, 1e21,
                                           -0.5, 9007199254740993.0, 5e-324, 1.7976931348623157e308));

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

TEST_P(IniNumberParse, AcceptsOnlyDecimalNumbers) {
    const NumberText& c = GetParam();
    double value = -777;
    EXPECT_EQ(parseIniNumber(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -777) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IniNumberParse,
    ::testing::Values(NumberText{"12.000000", true, 12}, NumberText{" 7 ", true, 7}, NumberText{"+3", true, 3},
                      NumberText{".5", true, 0.5}, NumberText{"-1", true, -1}, NumberText{"1e3", true, 1000},
                      NumberText{"", false, 0}, NumberText{"   ", false, 0}, NumberText{"abc", false, 0},
                      NumberText{"12abc", false, 0}, NumberText{"nan", false, 0}, NumberText{"inf", false, 0},
                      NumberText{"1e400", false, 0}, NumberText{"0x10", false, 0}, NumberText{"--1", false, 0},
                      NumberText{"+-1", false, 0}, NumberText{"No_Medal", false, 0}));

// ---------------------------------------------------------------- the document

TEST(IniDocumentText, KeepsOrderAndWritesQuotedValues) {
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
        IniStore store(file());
        store.open();
        store.write("Best_Time", "C1_Lvl1", 12.345);
        store.write("Medals", "C1_Lvl1", "Gold");
        store.write("Config", "Money", 0.1 + 0.2);
        ASSERT_TRUE(store.close());
    }
    IniStore fresh(file());
    fresh.open();
    EXPECT_EQ(fresh.readReal("Best_Time", "C1_Lvl1", -1), 12.345);
    EXPECT_EQ(fresh.readString("Medals", "C1_Lvl1", "No_Medal"), "Gold");
    EXPECT_EQ(fresh.readReal("Config", "Money", 0), 0.1 + 0.2);
    EXPECT_EQ(fresh.readReal("Medals", "C1_Lvl1", 42), 42) << "text is not a number";
    EXPECT_EQ(fresh.readReal("Config", "Missing", 7), 7);
    EXPECT_EQ(fresh.readString("Nowhere", "Missing", "def"), "def");
    EXPECT_TRUE(diagnostics_.empty());
}

TEST_F(IniStoreTest, ForPathSharesOneStore) {
    EXPECT_EQ(&IniStore::forPath(file("a.ini")), &IniStore::forPath(file("a.ini")));
    EXPECT_NE(&IniStore::forPath(file("a.ini")), &IniStore::forPath(file("b.ini")));
}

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

    writeFile(file(), "[Config]\nMoney=345\n");  // rewritten in place
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 345);
    store.close();

    fs::remove(file());
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 0);
    EXPECT_FALSE(store.exists());
}

TEST_F(IniStoreTest, ReadingNeverWritesTheFile) {
    IniStore store(file(), kAlwaysLook);
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 3), 3);
    EXPECT_TRUE(store.close());
    EXPECT_FALSE(fs::exists(file())) << "a read-only access created the file";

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
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"test.ini"});

    ::chmod(file().c_str(), 0640);
    store.open();
    store.write("Config", "JumpsPerformed", 9);
    ASSERT_TRUE(store.close());
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(file()), "[Config]\nJumpsPerformed=\"9\"\n");
}

TEST_F(IniStoreTest, CloseCreatesAMissingFolder) {
    const std::string nested = (dir_ / "a" / "b" / "save.ini").string();
    IniStore store(nested);
    store.open();
    store.write("Config", "Money", 1);
    EXPECT_TRUE(store.close());
    EXPECT_EQ(readFile(nested), "[Config]\nMoney=\"1\"\n");
}

TEST_F(IniStoreTest, CorruptFileReadsDefaultsAndIsKeptBeforeTheFirstWrite) {
    const std::string damaged("[Config]\nMoney=\"15\"\nJumps\x00\x9c\xff", 28);
    writeFile(file(), damaged);
    IniStore store(file(), kAlwaysLook);
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 0);
    store.close();
    store.open();  // the same damaged file: no second diagnostic
    store.close();
    ASSERT_EQ(diagnostics_.size(), 1u);
    EXPECT_NE(diagnostics_[0].find(file()), std::string::npos) << diagnostics_[0];
    EXPECT_NE(diagnostics_[0].find("line 3"), std::string::npos) << diagnostics_[0];
    EXPECT_TRUE(store.corrupt());
    EXPECT_FALSE(fs::exists(file() + ".bad")) << "nothing written yet";
    EXPECT_EQ(readFile(file()), damaged);

    store.open();
    store.write("Config", "JumpsPerformed", 1);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readFile(file() + ".bad"), damaged);
    EXPECT_EQ(readFile(file()), "[Config]\nJumpsPerformed=\"1\"\n");
    EXPECT_FALSE(store.corrupt());

    // A later damaged file replaces the older .bad copy.
    writeFile(file(), "garbage");
    store.open();
    store.write("Config", "Money", 2);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readFile(file() + ".bad"), "garbage");
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"test.ini", "test.ini.bad"}));
}

TEST_F(IniStoreTest, UnreadablePathReadsDefaultsAndIsNeverReplaced) {
    fs::create_directory(file());  // a folder where the file should be
    writeFile(fs::path(file()) / "inside", "keep me");
    IniStore store(file());
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 4), 4);
    store.write("Config", "Money", 5);
    EXPECT_FALSE(store.close());
    EXPECT_EQ(readFile(fs::path(file()) / "inside"), "keep me");
    EXPECT_GE(diagnostics_.size(), 2u);
    EXPECT_EQ(store.readReal("Config", "Money", 0), 5) << "the write stays in memory";
}

TEST_F(IniStoreTest, FailedWriteKeepsTheValuesForTheNextClose) {
    const fs::path blocker = dir_ / "blocker";
    writeFile(blocker, "a file, not a folder");
    IniStore store((blocker / "save.ini").string());
    store.open();
    store.write("Config", "Money", 8);
    EXPECT_FALSE(store.close());
    EXPECT_FALSE(store.close());
    EXPECT_EQ(diagnostics_.size(), 1u) << "a failing write is reported once";
    store.open();
    EXPECT_EQ(store.readReal("Config", "Money", 0), 8);

    fs::remove(blocker);
    EXPECT_TRUE(store.close());
    EXPECT_EQ(readFile(blocker / "save.ini"), "[Config]\nMoney=\"8\"\n");
}

}  // namespace
}  // namespace bh
