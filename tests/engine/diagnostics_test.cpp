// Diagnostics reach the one sink with their level and source, the text as
// players and scripts read it; without a sink of its own a line goes to
// standard error with its newline. The room diagnostics the README promises
// (unknown kinds, unknown fields, room warnings) are read through the sink.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/room_data.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

// A kind with a single known field, so that any other setting in a map is reported as unknown.
struct tDiagThing : Entity {
    double value = 1;
    void fields(FieldList& f) override { f.add("value", value); }
};
// Registers the kind, so that a map object can name it as its type.
BH_ROOT_KIND(tDiagThing, "sDiagThing", 0, false);

// Builds the smallest map the tests need around the given objects. The properties text goes in
// right after a number, so it must bring its own leading comma; left empty, the JSON is still
// valid.
std::string mapWith(const std::string& objects, const std::string& properties = "") {
    return R"({"orientation":"orthogonal","width":20,"height":10,"tilewidth":32,"tileheight":32)" +
           properties + R"(,"layers":[{"type":"objectgroup","name":"o","objects":[)" + objects + "]}]}";
}

// Loads the room from a file holding `text` and runs one frame, collecting
// what is reported.
std::vector<DiagLine> reportedBuilding(const std::string& text) {
    const TempFolder folder("brinkhop-diag");
    fs::path file = fs::path(folder.path()) / "diag.json";
    std::ofstream(file) << text;
    // The world is made before the capture starts, so what is reported while making it does not
    // mix with the room's own lines.
    TestWorld world(barrenOptions());
    DiagCapture capture;
    std::string error;
    // An expectation and not an assertion, because a fatal assertion needs a function that returns
    // void.
    EXPECT_TRUE(world.enter(file.string(), error)) << error;
    // The frame is run so that anything reported during it is collected along with the loading.
    world.step();
    return capture.lines();
}

struct RoomDiagCase {
    const char* what;
    std::string map;
    const char* line;  // the line as it is printed, or its end where it names the file
};

class RoomDiagnostics : public ::testing::TestWithParam<RoomDiagCase> {};

// The expected line is searched for as a part of each reported text, so a file name in front does
// not matter and other lines may appear around it.
TEST_P(RoomDiagnostics, ReachTheSinkAsAWarningWithTheirText) {
    const RoomDiagCase& c = GetParam();
    std::vector<DiagLine> lines = reportedBuilding(c.map);
    bool found = false;
    std::string all;
    for (const DiagLine& l : lines) {
        // Gathered for the failure message, which then shows what was reported instead.
        all += l.text + "\n";
        if (l.text.find(c.line) != std::string::npos) {
            found = true;
            EXPECT_EQ(l.level, DiagLevel::Warning);
            EXPECT_FALSE(l.source.empty());
        }
    }
    EXPECT_TRUE(found) << c.what << "; reported:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Promised, RoomDiagnostics,
    ::testing::Values(RoomDiagCase{"unknown kind", mapWith(R"({"id":7,"type":"tNoSuchKind","x":0,"y":0})"),
                                   "room diag: object 7: unknown kind 'tNoSuchKind', skipped"},
                      RoomDiagCase{
                          "unknown field",
                          mapWith(R"({"id":3,"type":"tDiagThing","x":0,"y":0,)"
                                  R"("properties":[{"name":"nosuch","type":"int","value":1}]})"),
                          "room diag: object 3 (tDiagThing): setting 'nosuch' skipped: unknown field"},
                      RoomDiagCase{"unknown start routine",
                                   mapWith("", R"(,"properties":[{"name":"start","type":"string",)"
                                               R"("value":"noSuchStart"}])"),
                                   "room diag: unknown start routine 'noSuchStart'"},
                      RoomDiagCase{"room warning", mapWith(R"({"id":4,"x":0,"y":0})"),
                                   "object 4 has no type/class; skipped"}),
    [](const ::testing::TestParamInfo<RoomDiagCase>& info) {
        // Test names may not hold spaces, so "unknown start routine" becomes
        // "unknown_start_routine". The descriptions have to stay distinct after this.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(DiagnosticsSink, AnUnknownKindCreatedByNameIsReportedOnce) {
    TestWorld world(barrenOptions());
    DiagCapture capture;
    EXPECT_EQ(world->createByName("tNoSuchKind", 0, 0), nullptr);
    // Stops the test on a wrong count, as the next line reads the first entry.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "create: unknown kind 'tNoSuchKind'");
}

TEST(DiagnosticsSink, WithoutACaptureALineGoesToStandardErrorWithItsNewline) {
    ::testing::internal::CaptureStderr();
    // One text ends in a newline and the other does not, yet each must come out with exactly one.
    reportf(DiagLevel::Info, "test", "one %s line\n", "formatted");
    report(DiagLevel::Error, "test", "another");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "one formatted line\nanother\n");
}

TEST(DiagnosticsSink, ACaptureTakesTheLinesAndGivesStandardErrorBackWhenItEnds) {
    ::testing::internal::CaptureStderr();
    {
        // The inner scope ends the capture, which is what gives standard error back for the report
        // after it.
        DiagCapture capture;
        reportf(DiagLevel::Error, "runner", "brinkhop: %d frames\n", 3);
        ASSERT_EQ(capture.lines().size(), 1u);
        // The closing newline is not kept in a collected line, so sinks see bare text.
        EXPECT_EQ(capture.lines()[0].text, "brinkhop: 3 frames");
        EXPECT_EQ(capture.lines()[0].source, "runner");
        EXPECT_EQ(capture.lines()[0].level, DiagLevel::Error);
    }
    report(DiagLevel::Warning, "test", "after");
    // Only the later line is here: what the capture took was not printed as well.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
}

}  // namespace
