// The input's key map: a device key reaches the game as the key its map
// names, the listener hears the device's own key.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input.h"

namespace bh {
namespace {

struct HeardKeys : InputListener {
    std::vector<std::pair<int, bool>>* heard;
    explicit HeardKeys(std::vector<std::pair<int, bool>>* into) : heard(into) {}
    void key(int code, bool down) override { heard->push_back({code, down}); }
    void mouseButton(MouseButton, bool) override {}
    void padConnected(int, bool) override {}
    void padButton(int, PadButton, bool) override {}
    void typed(const std::string&) override {}
};

// W and Up both jump (Space); Space itself does nothing.
KeyMap jumpOnWAndUp() {
    KeyMap m = identityKeyMap();
    m['W'] = m[key::Up] = key::Space;
    m[key::Space] = key::None;
    return m;
}

TEST(KeyMap, BoundKeysGiveTheirActionsKeyAndTheOldKeyGivesNothing) {
    Input in;
    std::vector<std::pair<int, bool>> heard;
    in.setListener(std::make_unique<HeardKeys>(&heard));
    in.setKeyMap(jumpOnWAndUp());
    EXPECT_TRUE(in.keyMapped());

    in.keyDown(key::Space);
    EXPECT_FALSE(in.held(key::Space));
    EXPECT_TRUE(in.devicePressed(key::Space));
    in.keyUp(key::Space);
    in.endFrame();

    in.keyDown('W');
    EXPECT_TRUE(in.pressed(key::Space));
    EXPECT_FALSE(in.held('W'));
    in.endFrame();
    // Two keys of one action: it stays held until both are let go.
    in.keyDown(key::Up);
    in.keyUp('W');
    EXPECT_TRUE(in.held(key::Space));
    EXPECT_FALSE(in.released(key::Space));
    in.keyUp(key::Up);
    EXPECT_TRUE(in.released(key::Space));

    const std::vector<std::pair<int, bool>> want{{key::Space, true}, {key::Space, false}, {'W', true},
                                                 {key::Up, true},    {'W', false},        {key::Up, false}};
    EXPECT_EQ(heard, want);
}

TEST(KeyMap, AChangeLetsHeldKeysGoWithoutARelease) {
    Input in;
    in.keyDown(key::Space);
    in.endFrame();
    in.setKeyMap(jumpOnWAndUp());
    EXPECT_FALSE(in.held(key::Space));
    EXPECT_FALSE(in.released(key::Space));
    in.keyUp(key::Space);  // its release after the change gives nothing either
    EXPECT_FALSE(in.released(key::Space));
    in.setKeyMap(identityKeyMap());
    EXPECT_FALSE(in.keyMapped());
}

TEST(KeyMap, SimulatedKeysAreTheGamesOwn) {
    Input in;
    in.setKeyMap(jumpOnWAndUp());
    in.simulatePress(key::Space);  // a pad's jump
    EXPECT_TRUE(in.pressed(key::Space));
}

}  // namespace
}  // namespace bh
