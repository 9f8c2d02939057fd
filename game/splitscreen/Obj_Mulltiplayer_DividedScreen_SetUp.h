// The split-screen set-up: once a control mode is chosen, four character
// previews; players join, step through the four characters of the set-up
// and say they are ready. Once two or more have joined and all of them are
// ready, the match starts on its first course.
//
// One keyboard: player 1 on the keyboard (joins and is ready with Space,
// A forward, D back), players 2 to 4 on pads 0 to 2 (face button A joins
// and is ready, the D-pad's left forward, right back). All pads: pad n is
// player n + 1, with the same buttons; the keyboard joins nobody. Each step
// acts on release.
#pragma once

#include <array>
#include <string>

#include "engine/game.h"

namespace bh {

class Obj_IdleCharactersShow;

// The set-up's characters, in the order the players step through them.
inline constexpr std::array<const char*, 4> kSetupCharacters = {"Tobo", "Rask", "Ferrow", "Glimp"};
// The x of each player's slot; previews at y 320, prompts at y 450.
inline constexpr std::array<double, 4> kSetupSlotX = {190, 480, 770, 1060};
inline constexpr double kSetupPreviewY = 320, kSetupPromptY = 450;

class Obj_Mulltiplayer_DividedScreen_SetUp : public Entity {
public:
    double CanCreateIdles = 1;
    int P1C = 0, P2C = 0, P3C = 0, P4C = 0;
    std::array<int, 4> previews{};  // ids of the previews a, b, c, d (players 1 to 4)
    std::array<bool, 4> Ready{};

    void onCreate() override;
    void onBeginUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

    // The prompt drawn under player n's slot (1..4); "" for none.
    std::string promptFor(int n);
    int& cycleIndex(int n);

private:
    void join(int n, const std::string& device);
    void step(int n, int by);
    void readPlayer(int n, bool joinOrReady, bool forward, bool back, const std::string& device);
    bool joined(int n);
    void startWhenReady();
};

}  // namespace bh
