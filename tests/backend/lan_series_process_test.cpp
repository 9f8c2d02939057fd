// A LAN series of three built games, each a process of its own paced in real
// time on 127.0.0.1: a host clicked through to its lobby and the start of a
// one-game series, and two joiners that click join, answer the prompts and
// run right into the spikes of a test arena. The host wins, every machine
// reaches the scores with the same points, and when the host's run ends both
// joiners show the keep-alive message and end cleanly.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <fcntl.h>

#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"
#include "tests/support/test_peer.h"

extern char** environ;

namespace bh {
namespace {

namespace fs = std::filesystem;

// A game process; a test that stops early ends it and waits for it.
struct GameProcess {
    pid_t pid = 0;
    bool waited = false;
    int status = 0;

    bool start(std::vector<std::string> args, const fs::path& stderrFile) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = posix_spawn(&pid, BRINKHOP_EXE, &files, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&files);
        return ok;
    }
    // Waits at most until `deadline`; false if it is still running then.
    bool wait(std::chrono::steady_clock::time_point deadline) {
        while (!waited && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) waited = true;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return waited;
    }
    bool exitedCleanly() const { return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    ~GameProcess() {
        if (waited || pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json lastFields(const fs::path& trace) {
    nlohmann::json last;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = nlohmann::json::parse(line);
    if (last.is_null() || last["entities"].empty()) return {};
    nlohmann::json f = last["entities"][0]["fields"];
    f["room"] = last["room"];
    return f;
}

// The game's data with a Coloryze arena of its own: spikes a little to the
// right of players 2 and 3.
fs::path testData(const fs::path& dir) {
    const fs::path source = BRINKHOP_DATA_DIR;
    const fs::path data = dir / "data";
    fs::create_directories(data / "rooms");
    fs::create_directory_symlink(source / "assets", data / "assets");
    const std::string arena = "Room_Multiplayer_LAN_Game_Coloryze.json";
    for (const auto& e : fs::directory_iterator(source / "rooms"))
        if (e.path().filename() != arena) fs::create_symlink(e.path(), data / "rooms" / e.path().filename());
    nlohmann::json room = nlohmann::json::parse(readAll(source / "rooms" / arena));
    for (auto& layer : room["layers"]) {
        if (layer["type"] != "objectgroup") continue;
        int id = 1000;
        for (double x : {560.0, 840.0})
            layer["objects"].push_back({{"id", id++}, {"name", ""}, {"type", "Obj_Pinchos"}, {"x", x}, {"y", 608},
                                        {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}});
    }
    std::ofstream(data / "rooms" / arena) << room.dump();
    return data;
}

TEST(LanSeriesProcess, ThreeMachinesPlayAGameAndTheJoinersOutliveTheHostCleanly) {
    TempFolder folder("brinkhop-lan-series");
    const fs::path dir = folder.path();
    const fs::path data = testData(dir);
    const int port = freeLocalPort();
    // Host: host, tick Coloryze, rounds down twice (one game), done; start
    // once the joiners are in.
    std::ofstream(dir / "host.input") << "5 mouse 640 300\n5 mousepress left\n6 mouserelease left\n"
                                         "10 mouse 420 170\n10 mousepress left\n11 mouserelease left\n"
                                         "14 mouse 1085 255\n14 mousepress left\n15 mouserelease left\n"
                                         "17 mousepress left\n18 mouserelease left\n"
                                         "22 mouse 1100 672\n22 mousepress left\n23 mouserelease left\n"
                                         "240 mouse 1140 640\n240 mousepress left\n241 mouserelease left\n";
    // Joiners: the answers, join, and hold right from the lobby on (the
    // character moves once its game has started).
    std::ofstream(dir / "joiner.input") << "3 answer 127.0.0.1\n3 answer " << port
                                        << "\n8 mouse 640 400\n8 mousepress left\n9 mouserelease left\n"
                                           "20 press D\n";
    auto run = [&](const std::string& who, const std::string& input, int frames, const char* kind) {
        return std::vector<std::string>{BRINKHOP_EXE,   "--headless", "--realtime",    "--seed",
                                        "3",            "--frames",   std::to_string(frames), "--data",
                                        data.string(),  "--save-dir", (dir / who).string(),   "--lan-port",
                                        std::to_string(port), "--room", "Room_Multiplayer_LAN_UserType",
                                        "--input",      (dir / input).string(), "--trace",
                                        (dir / (who + ".jsonl")).string(), "--trace-kinds", kind};
    };
    for (const char* who : {"host", "j1", "j2"}) fs::create_directory(dir / who);
    // 520 frames at 60 a second: the game starts at about frame 425, both
    // joiners are out a few frames later, and the host's run ends in the
    // scores room.
    GameProcess host;
    ASSERT_TRUE(host.start(run("host", "host.input", 520, "Obj_Multiplayer_LAN_Server"), dir / "host.err"));
    // Bounded generously: a sanitizer build on a busy machine starts slowly.
    const auto start = std::chrono::steady_clock::now();
    bool listening = false;
    while (!listening && std::chrono::steady_clock::now() < start + std::chrono::seconds(3)) {
        TestPeer probe;
        listening = probe.connect(port);
        if (!listening) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(listening) << readAll(dir / "host.err");
    GameProcess j1, j2;
    ASSERT_TRUE(j1.start(run("j1", "joiner.input", 5000, "Obj_Multiplayer_LAN_Client"), dir / "j1.err"));
    ASSERT_TRUE(j2.start(run("j2", "joiner.input", 5000, "Obj_Multiplayer_LAN_Client"), dir / "j2.err"));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    ASSERT_TRUE(host.wait(deadline));
    EXPECT_TRUE(host.exitedCleanly());
    ASSERT_TRUE(j1.wait(deadline + std::chrono::seconds(5)));
    ASSERT_TRUE(j2.wait(deadline + std::chrono::seconds(5)));

    const nlohmann::json h = lastFields(dir / "host.jsonl");
    ASSERT_FALSE(h.is_null()) << readAll(dir / "host.err");
    EXPECT_EQ(h["room"], "Room_Multiplayer_LAN_Scores");
    EXPECT_EQ(h["PointsP1"], 1) << "the host outlived both joiners";
    EXPECT_EQ(h["NumberOfGamesPlayed"], 1);
    std::set<int> numbers;
    for (const char* who : {"j1", "j2"}) {
        SCOPED_TRACE(who);
        const std::string err = readAll(dir / (std::string(who) + ".err"));
        const GameProcess& p = std::string(who) == "j1" ? j1 : j2;
        EXPECT_TRUE(p.exitedCleanly()) << "a clean end, no broken pipe: " << err;
        EXPECT_NE(err.find("Sever could not keep up! Internal error f32_Server_KeepAlive"), std::string::npos) << err;
        EXPECT_EQ(err.find("Failed to connect"), std::string::npos) << err;
        const nlohmann::json f = lastFields(dir / (std::string(who) + ".jsonl"));
        ASSERT_FALSE(f.is_null());
        EXPECT_EQ(f["room"], "Room_Multiplayer_LAN_Scores");
        for (const char* points : {"PointsP1", "PointsP2", "PointsP3", "PointsP4"}) EXPECT_EQ(f[points], h[points]);
        EXPECT_EQ(f["NumberOfGamesPlayed"], 1);
        EXPECT_EQ(f["NumberOfGamesLeft"], 0);
        numbers.insert(f["IDPlayer"].get<int>());
    }
    EXPECT_EQ(numbers, (std::set<int>{2, 3}));
}

}  // namespace
}  // namespace bh
