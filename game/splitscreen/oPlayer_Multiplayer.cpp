#include "game/splitscreen/oPlayer_Multiplayer.h"

#include "engine/diagnostics.h"
#include "game/base/globals.h"
#include "game/core/death.h"
#include "game/splitscreen/Obj_DividedScreen_Comeback.h"
#include "game/splitscreen/Obj_DividedScreen_Race.h"

namespace bh {

BH_KIND(oPlayer_Multiplayer, PlayerBody, "sPlayerIdle_Tobo", 0, false);

namespace {

constexpr Color kScarfBlue{0, 0, 255};
constexpr double kIdleSpeed = 0.1;
constexpr int kSetBKey = '5';

// Set A (the player's own character) and the blue scarf, at creation.
void chooseSetA(PlayerBody& b) {
    auto& p = static_cast<oPlayer_Multiplayer&>(b);
    p.HasScarf = true;
    p.ScarfCol = kScarfBlue;
    p.IdleImageSpeed = kIdleSpeed;
    Scrs_Multiplayer_DividedScreen_SetChar(p, p.PlayerNumb);
}

// The level's death (blood or sparks, the sound, the count) without the
// level player coming back: 35 frames later this player comes back as
// itself, with its number, character and controls, at its own last
// checkpoint.
void splitScreenDeath(PlayerBody& b, Death how) {
    auto& p = static_cast<oPlayer_Multiplayer&>(b);
    Game& g = p.game();
    const int number = p.PlayerNumb, deaths = p.Deaths + 1;
    const double cx = p.CheckX, cy = p.CheckY;
    LevelDeathWithoutComeback(p, how);
    if (auto* back = g.create<Obj_DividedScreen_Comeback>(cx, cy)) {
        back->PlayerNumb = number;
        back->Deaths = deaths;
    }
    noteRaceDeath(g, number);
}

}  // namespace

std::string& characterChoice(Game& world, int n) {
    Globals& g = globals(world);
    switch (n) {
        case 2: return g.CharacterP2;
        case 3: return g.CharacterP3;
        case 4: return g.CharacterP4;
        default: return g.CharacterP1;
    }
}

std::string& controlsChoice(Game& world, int n) {
    Globals& g = globals(world);
    switch (n) {
        case 2: return g.ControlsP2;
        case 3: return g.ControlsP3;
        case 4: return g.ControlsP4;
        default: return g.ControlsP1;
    }
}

bool parseDevice(const std::string& text, PlayerDevice& out) {
    if (text == "Keyboard") {
        out = PlayerDevice{true, 0};
        return true;
    }
    if (text.size() == 8 && text.starts_with("GamePad") && text[7] >= '0' && text[7] <= '3') {
        out = PlayerDevice{false, text[7] - '0'};
        return true;
    }
    return false;
}

std::string deviceText(const PlayerDevice& d) {
    return d.keyboard ? "Keyboard" : "GamePad" + std::to_string(d.pad);
}

const PlayerProfile& splitScreenPlayerProfile() {
    static const PlayerProfile split = [] {
        PlayerProfile p;
        p.walls = WallContact::Blocks;
        p.zones = false;
        p.suspension = Suspension::ResumeOnly;
        // Neither the first boss's laser nor a laser turret's light harms it.
        p.contacts = {
            {Touchable::Solid, Contact::CrushDeath},        {Touchable::Spikes, Contact::CrushDeath},
            {Touchable::Saw, Contact::CrushDeath},          {Touchable::EmergingSpikes, Contact::CrushDeath},
            {Touchable::TurretBullet, Contact::CrushDeath}, {Touchable::Flame, Contact::BurnDeath},
            {Touchable::Lava, Contact::BurnDeath},          {Touchable::Teleporter, Contact::BreakScarf},
        };
        p.restartKey = 0;
        p.inputOpen = raceInputOpen;
        p.chooseImages = chooseSetA;
        p.die = splitScreenDeath;
        return p;
    }();
    return split;
}

void Scrs_Multiplayer_DividedScreen_SetChar(oPlayer_Multiplayer& p, int n) {
    p.PlayerNumb = n;
    p.PlayerCharacter = characterChoice(p.game(), n);
    p.PlayerControls = controlsChoice(p.game(), n);
    ShowCharacterImages(p, p.PlayerCharacter.empty() ? std::string("Tobo") : p.PlayerCharacter);
}

oPlayer_Multiplayer::oPlayer_Multiplayer() : PlayerBody(splitScreenPlayerProfile()) {}

// The pads are never turned into keyboard keys in a split-screen room (each
// player reads its own device), so unlike the level player it releases no
// simulated keys at its creation: that would only cut the keys the keyboard
// player is holding.
void oPlayer_Multiplayer::onCreate() {
    CheckX = x;
    CheckY = y;
    startBody();
    takeNumber(PlayerNumb);
}

void oPlayer_Multiplayer::takeNumber(int n) {
    if (n < 1 || n > kSplitScreenPlayers) {
        reportf(DiagLevel::Warning, "splitscreen",
                "room %s: oPlayer_Multiplayer has PlayerNumb %d; players are 1 to 4, read as 1\n",
                game().room().name.c_str(), n);
        n = 1;
    }
    numberTaken = n;
    SetB = false;
    HasScarf = true;
    Scrs_Multiplayer_DividedScreen_SetChar(*this, n);
    // Without a set-up (a room placed for a test), player 1 plays on the
    // keyboard and players 2 to 4 on pads 0 to 2.
    if (!parseDevice(PlayerControls, device_))
        device_ = n == 1 ? PlayerDevice{true, 0} : PlayerDevice{false, n - 2};
}

void oPlayer_Multiplayer::switchToSetB() {
    SetB = true;
    ShowCharacterImages(*this, kSetBCharacter);
    HasScarf = false;
}

// A room's PlayerNumb setting lands after the creation: take it on the
// first frame.
void oPlayer_Multiplayer::onBeginUpdate() {
    if (PlayerNumb != numberTaken) takeNumber(PlayerNumb);
    PlayerBody::onBeginUpdate();
}

// Digit 5 on the keyboard swaps the keyboard player's images; a pad
// player swaps with its pad's Y button (see onUpdate).
void oPlayer_Multiplayer::onKeyReleased(int code) {
    PlayerBody::onKeyReleased(code);
    if (code == kSetBKey && device_.keyboard && !SetB) switchToSetB();
}

void oPlayer_Multiplayer::onUpdate() {
    if (!device_.keyboard && !SetB && input().padReleased(device_.pad, PadButton::Y)) switchToSetB();
    PlayerBody::onUpdate();
}

PlayerIntent oPlayer_Multiplayer::readIntent() {
    if (device_.keyboard) return PlayerBody::readIntent();
    Input& in = input();
    PlayerIntent i;
    i.left = in.padHeld(device_.pad, PadButton::DpLeft);
    i.right = in.padHeld(device_.pad, PadButton::DpRight);
    i.jump = in.padPressed(device_.pad, PadButton::A);
    i.jumpReleased = in.padReleased(device_.pad, PadButton::A);
    return i;
}

void oPlayer_Multiplayer::fields(FieldList& f) {
    PlayerBody::fields(f);
    f.add("PlayerNumb", PlayerNumb);
    f.add("PlayerCharacter", PlayerCharacter);
    f.add("PlayerControls", PlayerControls);
    f.add("SetB", SetB);
    f.add("CheckX", CheckX);
    f.add("CheckY", CheckY);
    f.add("Deaths", Deaths);
}

}  // namespace bh
