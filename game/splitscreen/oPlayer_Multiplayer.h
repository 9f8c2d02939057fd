// The split-screen player: the player body with split-screen rules. Each one
// is a numbered player (1 to 4) with the character and the device the
// set-up gave it, reads only its own keys or pad, clings to plain blocks,
// ignores oil, slow and boost zones, never puts the room to sleep, and after
// a death comes back as itself at its own last checkpoint.
#pragma once

#include <string>

#include "game/base/PlayerBody.h"

namespace bh {

// What a player steers with: the keyboard (A, D, Space) or one pad
// (D-pad left and right, face button A).
struct PlayerDevice {
    bool keyboard = true;
    int pad = 0;  // 0..3 when not the keyboard
};
// "Keyboard" or "GamePad0" .. "GamePad3"; anything else: none (false).
bool parseDevice(const std::string& text, PlayerDevice& out);
std::string deviceText(const PlayerDevice& d);

class oPlayer_Multiplayer : public PlayerBody {
public:
    static constexpr int kComebackFrames = 35;

    oPlayer_Multiplayer();

    int PlayerNumb = 1;             // a creation setting; 1 to 4
    std::string PlayerCharacter;    // the set-up's CharacterP<n>
    std::string PlayerControls;     // the set-up's ControlsP<n>
    bool SetB = false;              // the second image set is on
    double CheckX = 0, CheckY = 0;  // where it comes back after a death
    int Deaths = 0;                 // its deaths in this room

    void onCreate() override;
    void onBeginUpdate() override;
    void onKeyReleased(int code) override;
    void onUpdate() override;
    void fields(FieldList& f) override;

    // Becomes player `n` (1..4; anything else is reported and read as 1):
    // its number, character, controls and images.
    void takeNumber(int n);
    // The second image set, and no scarf.
    void switchToSetB();
    PlayerDevice device() const { return device_; }

protected:
    PlayerIntent readIntent() override;

private:
    int numberTaken = 0;
    PlayerDevice device_;
};

// The split-screen player's rules.
const PlayerProfile& splitScreenPlayerProfile();

// The set-up's choices for player `n` (1..4) go to `p`: PlayerNumb,
// PlayerCharacter (CharacterP<n>), PlayerControls (ControlsP<n>) and the six
// images "sPlayerIdle_" .. "sPlayerSlide_" + the character. A player whose
// character is "" (nobody chose one) shows Tobo.
void Scrs_Multiplayer_DividedScreen_SetChar(oPlayer_Multiplayer& p, int n);

inline constexpr int kSplitScreenPlayers = 4;
// The set-up's choice for player n (1..4; anything else: player 1):
// CharacterP<n> and ControlsP<n>.
std::string& characterChoice(Game& g, int n);
std::string& controlsChoice(Game& g, int n);

// The character whose images are the second set.
inline constexpr const char* kSetBCharacter = "Cubernaut";

}  // namespace bh
