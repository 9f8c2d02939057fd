#include "game/splitscreen/Obj_Mulltiplayer_DividedScreen_SetUp.h"

#include "game/base/globals.h"
#include "game/splitscreen/Obj_DividedScreen_Race.h"
#include "game/splitscreen/Obj_IdleCharactersShow.h"
#include "game/splitscreen/oPlayer_Multiplayer.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_Mulltiplayer_DividedScreen_SetUp, "", -5, false);

namespace {

constexpr int kCycle = (int)kSetupCharacters.size();
constexpr Color kPromptColour{0, 0, 0};
constexpr double kReadyMarkY = 215;
constexpr const char* kPromptKeyboardJoin = "PRESS SPACE IN#KEYBOARD TO JOIN";
constexpr const char* kPromptKeyboardChoose = "USE A OR D TO#CHANGE CHARACTER#PRESS SPACE WHEN DONE";
constexpr const char* kPromptPadJoin = "PRESS A IN GAMEPAD TO JOIN";
constexpr const char* kPromptPadChoose = "USE D-PAD TO CHANGE#CHARACTER PRESS A#WHEN DONE";
constexpr const char* kPromptReady = "READY!#WAITING FOR#THE OTHERS";
constexpr const char* kPromptAllPads =
    "PRESS A ON YOUR GAMEPAD TO JOIN, THE D-PAD CHANGES CHARACTER, A AGAIN WHEN DONE";

}  // namespace

// Entering the set-up starts every choice afresh, and any match before it.
void Obj_Mulltiplayer_DividedScreen_SetUp::onCreate() {
    Globals& g = globals(game());
    g.Controls.clear();
    for (int n = 1; n <= kSplitScreenPlayers; ++n) {
        characterChoice(game(), n).clear();
        controlsChoice(game(), n).clear();
    }
    CanCreateIdles = 1;
    resetDividedScreenMatch(game());
}

int& Obj_Mulltiplayer_DividedScreen_SetUp::cycleIndex(int n) {
    switch (n) {
        case 2: return P2C;
        case 3: return P3C;
        case 4: return P4C;
        default: return P1C;
    }
}

bool Obj_Mulltiplayer_DividedScreen_SetUp::joined(int n) { return !characterChoice(game(), n).empty(); }

void Obj_Mulltiplayer_DividedScreen_SetUp::join(int n, const std::string& device) {
    cycleIndex(n) = 0;
    characterChoice(game(), n) = kSetupCharacters[0];
    controlsChoice(game(), n) = device;
    if (auto* preview = dynamic_cast<Obj_IdleCharactersShow*>(game().byId(previews[(size_t)n - 1])))
        preview->Idle = kSetupCharacters[0];
}

void Obj_Mulltiplayer_DividedScreen_SetUp::step(int n, int by) {
    int& c = cycleIndex(n);
    c = ((c + by) % kCycle + kCycle) % kCycle;
    characterChoice(game(), n) = kSetupCharacters[(size_t)c];
    if (auto* preview = dynamic_cast<Obj_IdleCharactersShow*>(game().byId(previews[(size_t)n - 1])))
        preview->Idle = kSetupCharacters[(size_t)c];
}

// Not joined: the join button joins. Joined: its next release says ready;
// until then the two directions step through the characters.
void Obj_Mulltiplayer_DividedScreen_SetUp::readPlayer(int n, bool joinOrReady, bool forward, bool back,
                                                      const std::string& device) {
    if (!joined(n)) {
        if (joinOrReady) join(n, device);
        return;
    }
    bool& ready = Ready[(size_t)n - 1];
    if (ready) return;
    if (joinOrReady) ready = true;
    else if (forward) step(n, 1);
    else if (back) step(n, -1);
}

void Obj_Mulltiplayer_DividedScreen_SetUp::onBeginUpdate() {
    Game& g = game();
    Globals& vars = globals(g);
    if (vars.Controls.empty()) return;
    if (CanCreateIdles == 1) {
        for (int i = 0; i < kSplitScreenPlayers; ++i)
            if (auto* p = g.create<Obj_IdleCharactersShow>(kSetupSlotX[(size_t)i], kSetupPreviewY))
                previews[(size_t)i] = p->id;
        CanCreateIdles = 0;
    }
    Input& in = input();
    // A pad pulled out leaves its player joined: it carries on when it is
    // back (a pad that is not connected reports no releases).
    auto padPlayer = [&](int n, int pad) {
        readPlayer(n, in.padReleased(pad, PadButton::A), in.padReleased(pad, PadButton::DpLeft),
                   in.padReleased(pad, PadButton::DpRight), "GamePad" + std::to_string(pad));
    };
    if (vars.Controls == "OneKeyboard") {
        readPlayer(1, in.released(key::Space), in.released(key::A), in.released(key::D), "Keyboard");
        for (int n = 2; n <= kSplitScreenPlayers; ++n) padPlayer(n, n - 2);
    } else if (vars.Controls == "AllGamepads") {
        for (int n = 1; n <= kSplitScreenPlayers; ++n) padPlayer(n, n - 1);
    }
    startWhenReady();
}

void Obj_Mulltiplayer_DividedScreen_SetUp::startWhenReady() {
    int count = 0;
    for (int n = 1; n <= kSplitScreenPlayers; ++n) {
        if (!joined(n)) continue;
        if (!Ready[(size_t)n - 1]) return;
        ++count;
    }
    if (count < 2) return;
    resetDividedScreenMatch(game());
    gotoExistingRoom(game(), raceRoomOfRound(0), "Obj_Mulltiplayer_DividedScreen_SetUp");
}

std::string Obj_Mulltiplayer_DividedScreen_SetUp::promptFor(int n) {
    if (globals(game()).Controls != "OneKeyboard") return "";
    if (joined(n) && Ready[(size_t)n - 1]) return kPromptReady;
    if (n == 1) return joined(n) ? kPromptKeyboardChoose : kPromptKeyboardJoin;
    return joined(n) ? kPromptPadChoose : kPromptPadJoin;
}

void Obj_Mulltiplayer_DividedScreen_SetUp::onDraw(Draw& d) {
    Globals& vars = globals(game());
    if (vars.Controls.empty()) return;
    for (double sx : kSetupSlotX) d.sprite("Spr_MarcoSelect", 0, sx, kSetupPreviewY);
    d.setColor(kPromptColour);
    d.setAlign(HAlign::Center, VAlign::Middle);
    for (int n = 1; n <= kSplitScreenPlayers; ++n) {
        const std::string prompt = promptFor(n);
        if (!prompt.empty()) d.text(kSetupSlotX[(size_t)n - 1], kSetupPromptY, prompt);
    }
    if (vars.Controls == "AllGamepads") {
        // No prompts under the slots in this mode; one line says what to do,
        // and a ready player's slot says so above its frame.
        d.text(640, 600, kPromptAllPads);
        for (int n = 1; n <= kSplitScreenPlayers; ++n)
            if (joined(n) && Ready[(size_t)n - 1]) d.text(kSetupSlotX[(size_t)n - 1], kReadyMarkY, "READY!");
    }
    d.setColor(kWhite);
}

void Obj_Mulltiplayer_DividedScreen_SetUp::fields(FieldList& f) {
    f.add("CanCreateIdles", CanCreateIdles);
    f.add("P1C", P1C);
    f.add("P2C", P2C);
    f.add("P3C", P3C);
    f.add("P4C", P4C);
    f.add("Ready1", Ready[0]);
    f.add("Ready2", Ready[1]);
    f.add("Ready3", Ready[2]);
    f.add("Ready4", Ready[3]);
}

}  // namespace bh
