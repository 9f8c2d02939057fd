// The built game as a LAN host in a process of its own, paced in real time:
// it is clicked through to the lobby by an input script while a test peer on
// 127.0.0.1 joins it, names its character and reads the roster.
#include <gtest/gtest.h>
#include <spawn.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/byte_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_peer.h"

extern char** environ;

namespace bh {
namespace {

namespace fs = std::filesystem;

TEST(LanProcess, AHostProcessTakesAJoinerIntoItsLobby) {
    TempFolder folder("brinkhop-lan-process");
    const fs::path dir = folder.path();
    std::ofstream(dir / "host.input") << "# host, tick Coloryze, done\n"
                                         "5 mouse 640 300\n5 mousepress left\n6 mouserelease left\n"
                                         "10 mouse 420 170\n10 mousepress left\n11 mouserelease left\n"
                                         "20 mouse 1100 672\n20 mousepress left\n21 mouserelease left\n";
    const int port = freeLocalPort();
    const std::string trace = (dir / "t.jsonl").string();
    std::vector<std::string> args = {BRINKHOP_EXE, "--headless", "--realtime", "--seed", "3", "--frames", "150",
                                     "--save-dir", dir.string(), "--lan-port", std::to_string(port),
                                     "--room", "Room_Multiplayer_LAN_UserType", "--input",
                                     (dir / "host.input").string(), "--trace", trace, "--trace-kinds",
                                     "Obj_Multiplayer_LAN_Server"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, BRINKHOP_EXE, nullptr, nullptr, argv.data(), environ), 0);
    // A test that stops early ends the game it started, and waits for it.
    struct Reaper {
        pid_t pid;
        bool waited = false;
        ~Reaper() {
            if (waited) return;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    } reaper{pid};

    // 150 frames at 60 a second: the run takes about 2.5 seconds.
    TestPeer peer;
    // Bounded generously: a sanitizer build on a busy machine starts slowly.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!peer.connected() && std::chrono::steady_clock::now() < end) {
        if (!peer.connect(port)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(peer.connected());
    ByteBuffer name;
    name.u8(2);
    name.string("Rask");
    bool roster = false;
    while (!roster && std::chrono::steady_clock::now() < end) {
        peer.send({name.data(), name.data() + name.size()});
        peer.pump(15);
        for (const auto& m : peer.withId(2))
            roster = roster || std::string(m.begin(), m.end()).find("Rask") != std::string::npos;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    reaper.waited = true;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_FALSE(peer.withId(0).empty());
    EXPECT_EQ(peer.withId(0)[0], bytes({0, 2}));
    EXPECT_TRUE(roster) << "the roster names the joiner's character";

    nlohmann::json last;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    ASSERT_FALSE(last["entities"].empty());
    const auto& host = last["entities"][0]["fields"];
    EXPECT_EQ(host["port"], port);
    EXPECT_EQ(host["Player2Char"], "Rask");
    EXPECT_EQ(host["IPGUY"], "127.0.0.1");
    EXPECT_EQ(host["GameList"], nlohmann::json::array({"Coloryze"}));
    EXPECT_GT(host["messagesReceived"].get<double>(), 0);
}

}  // namespace
}  // namespace bh
