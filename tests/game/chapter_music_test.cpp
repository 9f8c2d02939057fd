// The music of the campaign's own level rooms: each chapter's levels start
// that chapter's music and every boss room the boss music, unless it plays
// already; chapter 4 has no music of its own, so its rooms start nothing and
// whatever plays goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/menu_navigation.h"
#include "scenario.h"

namespace bh {
namespace {

struct MusicCase {
    const char* room;
    const char* before;   // what plays as the room is entered; "" nothing
    const char* started;  // what the room starts; "" nothing
    const char* after;    // what plays in the room; "" nothing
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.room << " after '" << c.before << "'"; }

class ChapterMusicTest : public ScenarioTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(ChapterMusicTest, ALevelRoomStartsItsChaptersMusicOrLetsItPlayOn) {
    const MusicCase& c = GetParam();
    makeGame();
    if (!roomExists(*game, c.room)) GTEST_SKIP() << c.room << " is not in this build yet";
    if (*c.before) game->playSound(c.before, 10, true);
    audio.played.clear();
    enter(c.room);
    step(2);
    if (*c.started) EXPECT_EQ(audio.played, std::vector<std::string>{c.started});
    else EXPECT_TRUE(audio.played.empty()) << audio.played.front();
    for (const char* music : {"BG_Music", "BG_Music2", "BG_Music3", "BG_Boss"})
        EXPECT_EQ(game->soundPlaying(music), std::string(music) == c.after) << music;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ChapterMusicTest,
    ::testing::Values(MusicCase{"Room_C1_Lvl1", "", "BG_Music", "BG_Music"},
                      MusicCase{"Room_C1_Lvl5", "BG_Music", "", "BG_Music"},
                      MusicCase{"Room_C2_Lvl1", "BG_Boss", "BG_Music2", "BG_Music2"},
                      MusicCase{"Room_C3_Lvl1", "BG_Boss", "BG_Music3", "BG_Music3"},
                      MusicCase{"Room_C1_Lvl10", "BG_Music", "BG_Boss", "BG_Boss"},
                      MusicCase{"Room_C2_Lvl10", "", "BG_Boss", "BG_Boss"},
                      MusicCase{"Room_C3_Lvl10", "BG_Music3", "BG_Boss", "BG_Boss"},
                      MusicCase{"Room_C4_Lvl1", "BG_Music3", "", "BG_Music3"},
                      MusicCase{"Room_C4_Lvl1", "BG_Boss", "", "BG_Boss"},
                      MusicCase{"Room_C4_Lvl2", "BG_Music3", "", "BG_Music3"},
                      MusicCase{"Room_C4_Lvl2", "", "", ""}),
    [](const auto& info) { return std::string(info.param.room) + "_" + std::to_string(info.index); });

}  // namespace
}  // namespace bh
