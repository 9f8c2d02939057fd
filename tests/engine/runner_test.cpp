// The headless runner's public contract: arguments, input scripts, traces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/game.h"
#include "engine/input_script.h"
#include "engine/runner.h"
#include "tests/support/temp_folder.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

// Wanders by random steps, so a trace shows whether the seed was used.
struct tJitter : Entity {
    // Number of updates in which D was held. It goes up by one per such update, so it measures how
    // long the script's key stayed down.
    double steps = 0;
    void onUpdate() override {
        // A fresh random draw on each update moves x, which the trace records, so runs with
        // different seeds drift apart.
        x += rng().range(-2, 2);
        steps += input().held(key::D) ? 1 : 0;
    }
    // The name given here is the key under "fields" in the trace, where the first test looks up
    // "steps".
    void fields(FieldList& f) override { f.add("steps", steps); }
};
BH_ROOT_KIND(tJitter, "sJitter", 0, false);

// Reads in binary so that no line ending is translated and comparisons are truly byte for byte. A
// file that can't be opened yields an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// GoogleTest builds a new fixture for each test, so each has its own folder and no trace or
// recording carries over.
struct RunnerTest : ::testing::Test {
    TempFolder folder{"brinkhop-runner"};
    // Must stay below folder: members are initialised in declaration order, and this one reads the
    // folder's path.
    const fs::path dir = folder.path();
    // Returns -1 when the arguments themselves are refused, otherwise the runner's own exit
    // status. That lets a test tell a bad command line from a run that failed later, which gives
    // 2.
    int run(std::vector<std::string> args) {
        RunnerOptions o;
        std::string error;
        if (!parseRunnerArgs(args, o, error)) return -1;
        RunnerHooks hooks;
        // The game's variables, as the game puts them into the trace.
        hooks.setup = [](Game& g, const RunnerOptions&) {
            g.setTraceGlobals([](Game&, nlohmann::ordered_json& into) { into["Lives"] = 3.0; });
        };
        return runHeadless(o, hooks);
    }
};

TEST_F(RunnerTest, SameSeedAndInputGiveTheSameTraceByteForByte) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a run reads it.
    std::ofstream(dir / "input.txt") << "# hold D for a while\n2 press D\n10 release D\n";
    std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    // Only the trace name and the seed vary between runs, so a difference between two traces can
    // come from nothing else on the command line.
    auto args = [&](const std::string& trace, const std::string& seed) {
        return std::vector<std::string>{"--headless",
                                        "--room",
                                        room,
                                        "--seed",
                                        seed,
                                        "--frames",
                                        "20",
                                        "--input",
                                        (dir / "input.txt").string(),
                                        "--trace",
                                        (dir / trace).string()};
    };
    ASSERT_EQ(run(args("a.jsonl", "5")), 0);
    ASSERT_EQ(run(args("b.jsonl", "5")), 0);
    ASSERT_EQ(run(args("c.jsonl", "6")), 0);
    std::string a = slurp(dir / "a.jsonl");
    EXPECT_EQ(a, slurp(dir / "b.jsonl"));
    // Guards the check above: a runner that ignored the seed would pass that one but fail here.
    EXPECT_NE(a, slurp(dir / "c.jsonl"));

    // The trace holds one JSON object per line, one line per frame.
    std::istringstream lines(a);
    std::string line;
    int frames = 0;
    nlohmann::json last;
    while (std::getline(lines, line)) {
        last = nlohmann::json::parse(line);
        // Frame numbers start at 0 and have no gaps, so 20 frames end at 19. After the loop, last
        // still holds that final frame.
        EXPECT_EQ(last["frame"], frames++);
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(last["room"], "trace_room");
    // Compared as text because the JSON library treats 3 and 3.0 as equal numbers; only the dump
    // shows that the value was written as a floating-point one.
    EXPECT_EQ(last["globals"].dump(), R"({"Lives":3.0})");
    auto& ents = last["entities"];
    ASSERT_EQ(ents.size(), 3u);
    EXPECT_EQ(ents[0]["kind"], "tJitter");
    EXPECT_EQ(ents[0]["fields"]["steps"], 8);     // frames 2..9 held D
    EXPECT_EQ(ents[2]["fields"]["counter"], 30);  // the room setting, then 20 updates
    EXPECT_EQ(ents[2]["xscale"], 2);
    // Only the presence of these keys is checked, not their values. The "frame" here belongs to
    // the entity and is separate from the line's frame number.
    for (const char* k : {"id", "x", "y", "bbox", "sprite", "frame", "angle", "xscale", "yscale", "alpha",
                          "speed", "direction", "hspeed", "vspeed", "depth", "suspended", "timers"})
        EXPECT_TRUE(ents[0].contains(k)) << k;
}

TEST_F(RunnerTest, TraceKindsFilter) {
    std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    // A single frame gives a single line, so the whole file can be parsed below as one JSON
    // document; a second line would make the parse throw.
    ASSERT_EQ(run({"--headless", "--room", room, "--frames", "1", "--trace-kinds", "tKeeper", "--trace",
                   (dir / "k.jsonl").string()}),
              0);
    auto j = nlohmann::json::parse(slurp(dir / "k.jsonl"));
    // The same room traces three entities without the filter, as the first test shows.
    ASSERT_EQ(j["entities"].size(), 1u);
    EXPECT_EQ(j["entities"][0]["kind"], "tKeeper");
}

TEST_F(RunnerTest, BadArgumentsAndFilesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* wantInError;
    } cases[] = {
        {{"--frames", "ten"}, "--frames"}, {{"--seed"}, "needs a value"},
        {{"--os", "amiga"}, "--os"},       {{"--screenshot", "12"}, "FRAME:FILE"},
        {{"--bogus"}, "unknown argument"}, {{"--lan-port", "0"}, "--lan-port"},
        {{"--lan-port", "65536"}, "--lan-port"},
        {{"--bogus"}, "unknown argument"}, {{"--visit-seed", "-1"}, "--visit-seed"},
        {{"--watch", ""}, "--watch"},      {{"--death-map", "C1_Lvl1"}, "needs a value"},
    };
    for (const Case& c : cases) {
        RunnerOptions o;
        std::string error;
        EXPECT_FALSE(parseRunnerArgs(c.args, o, error));
        EXPECT_NE(error.find(c.wantInError), std::string::npos) << error;
    }
    EXPECT_EQ(run({"--headless", "--room", "/nonexistent/room.json", "--frames", "1"}), 2);
    // A world without a game's hooks has no runs to watch and no deaths to map.
    EXPECT_EQ(run({"--headless", "--watch", "C1_Lvl1"}), 2);
    {
        RunnerOptions o;
        std::string error;
        ASSERT_TRUE(parseRunnerArgs({"--death-map", "C1_Lvl1", "map.png", "--visit-seed", "4"}, o, error));
        EXPECT_TRUE(o.headless);
        EXPECT_EQ(o.frames, 1);
        EXPECT_EQ(o.screenshotFrame, 0);
        EXPECT_EQ(o.screenshotFile, "map.png");
        EXPECT_TRUE(o.visitSeeded);
        EXPECT_EQ(o.visitSeed, 4u);
    }
    std::ofstream(dir / "bad.txt") << "3 jump SPACE\n";
    std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    EXPECT_EQ(run({"--headless", "--room", room, "--input", (dir / "bad.txt").string()}), 2);
}

TEST_F(RunnerTest, RealtimeFramesArePacedAtTheRoomsSpeed) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parseRunnerArgs({"--realtime", "--lan-port", "9100"}, o, error)) << error;
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.lanPort, 9100);
    std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(run({"--headless", "--realtime", "--room", room, "--frames", "30"}), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double speed = 60;  // the fixture room's
    EXPECT_GE(seconds, 29 / speed);
    EXPECT_LT(seconds, 5.0);
}

// A recorded run is a script that plays the same run again: the same
// events at the same frames, and the same trace.
TEST_F(RunnerTest, RecordWritesTheInputAsAScriptThatReplaysTheRun) {
    // Two things are left implicit here and show up in the recording: where the mouse is at its
    // release on frame 7, and that pad 1 is connected before its first press.
    std::ofstream(dir / "played.txt") << "2 press D\n"
                                         "4 press SPACE\n"
                                         "5 mouse 12 30\n"
                                         "5 mousepress left\n"
                                         "7 mouserelease left\n"
                                         "8 pad 1 press dpright\n"
                                         "9 pad 1 release dpright\n"
                                         "10 type hi\n"
                                         "11 release SPACE\n"
                                         "11 release D\n";
    std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    // The recording is named after the input, so playing "played.txt" writes "rec-played.txt".
    auto args = [&](const std::string& input, const std::string& trace) {
        return std::vector<std::string>{"--headless",
                                        "--room",
                                        room,
                                        "--seed",
                                        "3",
                                        "--frames",
                                        "14",
                                        "--input",
                                        (dir / input).string(),
                                        "--trace",
                                        (dir / trace).string(),
                                        "--record",
                                        (dir / ("rec-" + input)).string()};
    };
    ASSERT_EQ(run(args("played.txt", "a.jsonl")), 0);
    // Copied under a new name so that the second run records to "rec-again.txt" and leaves the
    // first recording intact for the comparison below.
    fs::copy_file(dir / "rec-played.txt", dir / "again.txt");
    ASSERT_EQ(run(args("again.txt", "b.jsonl")), 0);
    EXPECT_EQ(slurp(dir / "a.jsonl"), slurp(dir / "b.jsonl"));

    std::string recorded = slurp(dir / "rec-played.txt");
    // The recording is not a copy of the script: it adds the mouse position before the release on
    // frame 7 and a connect before the pad's first press. The room and seed stand in a comment
    // line, so a replay still needs them as arguments.
    EXPECT_EQ(recorded,
              "# recorded from room trace_room with seed 3\n"
              "2 press D\n"
              "4 press SPACE\n"
              "5 mouse 12 30\n"
              "5 mousepress left\n"
              "7 mouse 12 30\n"
              "7 mouserelease left\n"
              "8 pad 1 connect\n"
              "8 pad 1 press dpright\n"
              "9 pad 1 release dpright\n"
              "10 type hi\n"
              "11 release SPACE\n"
              "11 release D\n");
    // The added lines must not be added again when a recording is replayed, or each generation
    // would grow.
    EXPECT_EQ(recorded, slurp(dir / "rec-again.txt")) << "a recording of a recording is the same recording";

    // The room and arguments are good, so the 2 comes from the recording's path, whose folder
    // doesn't exist.
    EXPECT_EQ(run({"--headless", "--room", room, "--frames", "1", "--record", "/nonexistent/dir/rec.txt"}),
              2);
}

// A recording that cannot be written whole says so and ends the run with 1;
// something that is not a file is refused at once, never waited on.
TEST_F(RunnerTest, RecordOntoAFifoAFolderOrPastTheSizeLimitIsNeverAQuietSuccess) {
    const std::string room = std::string(TEST_FIXTURES) + "/engine/trace_room.json";
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto record = [&](const std::string& file) {
        return run({"--headless", "--room", room, "--seed", "3", "--frames", "3", "--record", file});
    };
    EXPECT_EQ(record(fifo), 2) << "no reader: refused, not waited on";
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(record(fifo), 2) << "with a reader: still not a file";
    ::close(reader);
    fs::create_directory(dir / "folder");
    EXPECT_EQ(record((dir / "folder").string()), 2);

    // Past the file size limit (as on a full disk) the write fails: exit 1,
    // not a signal and not 0.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit small{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(record((dir / "cut.input").string()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(fs::file_size(dir / "cut.input"), 20u);
}

TEST(InputScript, ParsesEveryEventKind) {
    std::vector<ScriptEvent> ev;
    std::string error;
    // Frame 5 comes first in the text on purpose, to prove the sort. A # starts a comment after a
    // key press but is part of the text after "type".
    ASSERT_TRUE(
        parseInputScript("5 press space # jump\n"
                         "3 mouse 10.5 20\n"
                         "3 mousepress left\n"
                         "4 pad 0 press dpleft\n"
                         "4 pad 1 disconnect\n"
                         "6 type hello # world\n"
                         "7 answer My Level\n",
                         ev, error))
        << error;
    ASSERT_EQ(ev.size(), 7u);
    // Both frame 3 events keep their written order, so the mouse moves before its button goes
    // down.
    EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Mouse);  // sorted by frame
    EXPECT_EQ(ev[0].x, 10.5);
    EXPECT_EQ(ev[6 - 1].text, "hello # world");
    EXPECT_EQ(ev[6].text, "My Level");
    // Written first but sorted fifth, after two events on frame 3 and two on frame 4. The
    // lower-case name is accepted too.
    EXPECT_EQ(ev[4].key, key::Space);
    // In turn: a frame that isn't a number, an unknown key, a pad number out of range, an
    // unsupported mouse button and an unknown action.
    for (const char* bad :
         {"x press A", "1 press NOPE", "1 pad 9 press a", "1 mousepress middle", "1 dance"}) {
        EXPECT_FALSE(parseInputScript(bad, ev, error)) << bad;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the line number, counted from 1.
        EXPECT_EQ(error.rfind("line 1:", 0), 0u) << error;
    }
}

}  // namespace
