#include "game/core/Obj_Controller.h"
#include "game/base/PlayerBody.h"
#include "game/base/level_identity.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "game/base/PlayerBody.h"
#include "game/base/globals.h"
#include "game/base/level_identity.h"
#include "game/base/music.h"
#include "game/base/player_settings.h"
#include "game/core/gamepad.h"

namespace bh {

// Drawn after everything else, so the HUD sits on top of the level.
BH_ROOT_KIND(Obj_Controller, "", -10000, false);
BH_KEEP_AWAKE(Obj_Controller);

std::string numberText(double value) {
    char buf[64];
    if (value == std::floor(value)) std::snprintf(buf, sizeof buf, "%.0f", value);
    else std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

namespace {

PauseMenuOpener pauseOpener = nullptr;

std::vector<const KindId*>& wokenKinds() {
    static std::vector<const KindId*> kinds;
    return kinds;
}

void openPause(Game& g) {
    if (pauseOpener) pauseOpener(g);
}

// Goes by the written digits, so 9.996 (written "10.00") gets no extra zero.
std::string twoDigits(const std::string& number) {
    size_t wholeDigits = number.find('.');
    if (wholeDigits == std::string::npos) wholeDigits = number.size();
    return wholeDigits < 2 ? "0" + number : number;
}

// Characters of a room name, or "" where the name is too short.
std::string nameChars(const std::string& name, size_t from, size_t count) {
    return from < name.size() ? name.substr(from, count) : "";
}

}  // namespace

PauseMenuRegistrar::PauseMenuRegistrar(PauseMenuOpener open) { pauseOpener = open; }

WakeEveryFrameRegistrar::WakeEveryFrameRegistrar(const KindId* kind) { wokenKinds().push_back(kind); }

bool isPauseKey(int code) { return code == key::Escape || code == key::Backspace; }

bool padPauseReleased(Game& g) {
    return !g.isAndroid() && g.input.padIsConnected(0) &&
           g.input.padReleased(0, padButtonFor(g, PadAction::Pause));
}

std::string hudTimeText(int hours, int minutes, double seconds) {
    return std::to_string(hours) + ":" + twoDigits(std::to_string(minutes)) + ":" +
           twoDigits(numberText(seconds));
}

void Obj_Controller::onCreate() {
    listenKeys();
    const std::string& room = game().room().name;
    // A room that says which level it is wins over its name.
    LevelIdentity id = levelIdentityOf(game().room(), true);
    TheChap = id.chapter ? std::to_string(*id.chapter) : nameChars(room, 6, 1);  // "Room_C2_Lvl10" -> "2"
    TheLvl = id.level ? std::to_string(*id.level) : nameChars(room, 11, 2);      //                -> "10"
    Scr_PlayBGMusic(game(), TheChap, TheLvl);
    globals(game()).Deaths = 0;
    seconds = 0;
    minutes = hours = 0;
}

// The pad is read before any key handler or update of the frame, so a pad
// press moves the player in the same frame as the same press on the keyboard.
// Its start button pauses as Escape does.
void Obj_Controller::onBeginUpdate() {
    Scr_GamePad_Simulate(game());
    if (padPauseReleased(game())) openPause(game());
}

void Obj_Controller::onUpdate() {
    advanceClock();
    wakeKinds();
    moveParallax();
}

// A minute is counted once seconds passes 59.9 and the rest is dropped, so
// the HUD never shows 60 seconds.
void Obj_Controller::advanceClock() {
    seconds += 1.0 / game().room().speed;
    if (seconds > 59.9) {
        seconds = 0;
        minutes += 1;
    }
    if (minutes >= 60) {
        minutes = 0;
        hours += 1;
    }
}

void Obj_Controller::wakeKinds() {
    for (const KindId* k : wokenKinds())
        if (game().exists(*k)) game().resumeKind(*k);
}

void Obj_Controller::moveParallax() {
    Room& room = game().room();
    room.backgrounds[1].x = 0.6 * room.view.x;
    room.backgrounds[2].x = 0.4 * room.view.x;
    room.backgrounds[3].x = 0.2 * room.view.x;
}

// The pause menu suspends this controller, so neither the key nor the pad
// can open a second one.
void Obj_Controller::onKeyReleased(int code) {
    if (isPauseKey(code)) openPause(game());
}

// In room coordinates, so the HUD turns with the view.
void Obj_Controller::onDraw(Draw& d) {
    const View& v = game().room().view;
    d.setFont("Font_Default");
    d.setColor(kBlack);
    d.setAlign(HAlign::Center, VAlign::Middle);

    d.sprite("Spr_HUD_Deaths", 0, v.x, v.y - 12);
    d.text(v.x + 100, v.y + 19, "DEATHS: " + numberText(globals(game()).Deaths));

    d.sprite("Spr_HUD_Time", 0, v.x + v.w / 2 - 100, v.y - 12);
    d.text(v.x + v.w / 2 + 10, v.y + 19, hudTimeText(hours, minutes, seconds));

    d.sprite("Spr_HUD_Money", 0, v.x + v.w - 202, v.y - 12);
    d.text(v.x + v.w - 85, v.y + 19, "MONEY: " + numberText(globals(game()).Money));
}

void Obj_Controller::onDrawOverlay(Draw& d) { Scr_AndroidVK(game(), d); }

void Obj_Controller::fields(FieldList& f) {
    f.add("TheChap", TheChap);
    f.add("TheLvl", TheLvl);
    f.add("seconds", seconds);
    f.add("minutes", minutes);
    f.add("hours", hours);
}

}  // namespace bh
