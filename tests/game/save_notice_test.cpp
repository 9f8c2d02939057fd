// Progress that is not being saved is never lost in silence: the game shows
// a small notice saying so and why, and a copy that finds its save file
// taken over by another copy during play says so in a message box, once.
// Two copies started at the same moment on a new folder agree on the owner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ini_store.h"
#include "engine/runner.h"
#include "game/base/globals.h"
#include "game/shell/Obj_SaveNotice.h"
#include "game/shell/setup.h"
#include "scenario.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public ScenarioTest {
protected:
    // The game as the program sets it up, saving in `folder`.
    void startGame(const fs::path& folder) {
        makeGame();
        RunnerOptions o;
        o.headless = true;
        o.saveDir = folder.string();
        setupGame(*game, o);
        room = controllerRoom("Room_Notice", kScreenWidth, kScreenHeight);
        enter();
    }
    // A jump's worth of saving.
    void saveSomething(double money) {
        SaveAccess save(*game);
        save.write("Config", "Money", money);
        save.close();
    }
    std::vector<Obj_SaveNotice*> notices() { return game->all<Obj_SaveNotice>(); }
    bool drew(const std::string& part) {
        for (const DrawnText& t : game->draw().drawnTexts())
            if (t.overlay && t.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SaveNoticeTest, AWriteThatFailsPutsUpTheNoticeAndItStaysThroughRooms) {
    // The save folder cannot be made: a file stands where its parent should be.
    std::ofstream(saveDir / "blocker") << "x";
    startGame(saveDir / "blocker" / "save");
    std::ostringstream trace;  // with its texts, so the drawn texts are kept
    game->setTrace({&trace, {"Obj_SaveNotice"}, true});
    saveSomething(5);
    step(2);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->text, "Progress is not being saved: the save file cannot be written.");
    EXPECT_TRUE(drew("Progress is not being saved")) << "drawn over the screen";
    enter(controllerRoom("Room_Other", kScreenWidth, kScreenHeight));
    step(2);
    EXPECT_EQ(notices().size(), 1u) << "it goes along into the next room";
    EXPECT_TRUE(system.messages.empty()) << "a notice, not a box in the way of play";
    // The store of a file lives as long as the program and writes what it
    // still holds at exit: with the way cleared it writes now, inside the
    // test's folder, and not at exit where the folder was.
    fs::remove(saveDir / "blocker");
    EXPECT_TRUE(saveFile(*game).flush()) << "once the folder can be made, the progress is saved";
}

TEST_F(SaveNoticeTest, AnotherCopyTakingTheFileDuringPlayIsToldOnce) {
    startGame(saveDir);
    step(2);
    ASSERT_TRUE(notices().empty());
    const std::string path = (saveDir / kSaveFileName).string();
    fs::remove(path + ".lock");
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {  // a second copy, started while the lock file was gone, locks the new one
        const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        (void)!::write(ready[1], "x", 1);
        char c;
        (void)!::read(done[0], &c, 1);
        ::_exit(locked ? 0 : 1);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    struct Release {  // the second copy ends whatever the test finds
        int fd;
        ~Release() { (void)!::write(fd, "x", 1); }
    } release{done[1]};
    saveSomething(9);
    step(3);
    saveSomething(10);
    step(3);
    EXPECT_EQ(system.messages, std::vector<std::string>{kSaveReadOnlyMessage});
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->text,
              "Progress is not being saved: another copy of Brinkhop is using the save file.");
    (void)!::write(done[1], "x", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy owns the file";
}

// Both copies wait at the gate, then prepare the save file at once. The
// child's exit code: 1 bit for "read-only", 2 for "showed the message".
TEST_F(SaveNoticeTest, TwoCopiesStartedAtOnceOnANewFolderAgreeWhoOwnsIt) {
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const fs::path folder = saveDir / ("new" + std::to_string(round)) / "brinkhop";
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        auto startOne = [&] {
            char c;
            (void)!::read(gate[0], &c, 1);
            SaveFile file(folder.string());
            HeadlessSystem sys;
            prepareSaveFile(file, OsKind::Desktop, sys);
            return (file.readOnly() ? 1 : 0) | (sys.messages == std::vector<std::string>{kSaveReadOnlyMessage} ? 2 : 0);
        };
        int toParent[2], toChild[2];
        ASSERT_EQ(::pipe(toParent), 0);
        ASSERT_EQ(::pipe(toChild), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int result = startOne();
            (void)!::write(toParent[1], "x", 1);
            char c;
            (void)!::read(toChild[0], &c, 1);  // holds its store until the parent looked
            ::_exit(result);
        }
        (void)!::write(gate[1], "xx", 2);
        const int mine = startOne();
        char c;
        ASSERT_EQ(::read(toParent[0], &c, 1), 1);
        (void)!::write(toChild[1], "x", 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int theirs = WEXITSTATUS(status);
        EXPECT_EQ((mine & 1) + (theirs & 1), 1) << "exactly one owns the file";
        for (int r : {mine, theirs})
            if (r & 1) { EXPECT_TRUE(r & 2) << "the one that does not own it says so"; }
        for (int fd : {gate[0], gate[1], toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
        IniStore::forPath((folder / kSaveFileName).string()).flush();
    }
}

}  // namespace
}  // namespace bh
