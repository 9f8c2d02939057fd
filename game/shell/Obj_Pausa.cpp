#include "game/shell/Obj_Pausa.h"

#include <vector>

#include <algorithm>

#include "game/base/globals.h"
#include "game/core/Obj_Controller.h"
#include "game/progress/Obj_LevelPick.h"
#include "game/progress/level_completion.h"
#include "game/progress/watch.h"
#include "game/shell/Obj_ParentPauseMenu.h"
#include "game/shell/Obj_Pausa_ExitGame.h"
#include "game/shell/Obj_Pausa_LevelSelector.h"
#include "game/shell/Obj_Pausa_Resume.h"
#include "game/shell/Obj_Pausa_Settings.h"
#include "game/shell/Obj_Pausa_SkipLvl.h"

namespace bh {

// Above everything of the level, below its own buttons.
BH_ROOT_KIND(Obj_Pausa, "", -20000, false);

namespace {

// The title swings 0.2 degrees a frame between -8 and +8 degrees.
constexpr int kStepsPerDegree = 5;
constexpr int kSwingSteps = 8 * kStepsPerDegree;
constexpr double kTitleScale = 2;
constexpr const char* kFont = "Font_Default";
constexpr const char* kNoLabel = "-";

// The frame a pause menu was last closed in, one per world.
struct LastClose {
    long long frame = -1;
};
LastClose& lastClose(Game& g) { return g.services().get<LastClose>(); }

}  // namespace

PauseLabels pauseLabelsFor(const std::string& roomName) {
    // A level room is "Room_" + a level key; anything else has no chapter or
    // level to show, however long or short its name is.
    const std::string key = levelKeyOfRoom(roomName);
    if (!roomName.starts_with("Room_") || !parseLevelKey(key)) return {kNoLabel, kNoLabel};
    return {key.substr(1, 1), key.substr(6)};
}

PauseLayout pauseLayoutFor(double w, double h) {
    constexpr double kLaidOutW = 1280, kLaidOutH = 720;
    constexpr double kColumnRise[4] = {200, 150, 100, 50};
    constexpr double kSkipRise = 175, kSkipAcross = 1.25;
    PauseLayout l;
    l.scale = std::min({1.0, w / kLaidOutW, h / kLaidOutH});
    if (!(l.scale > 0)) l.scale = 1;  // a view without a size: nothing to fit
    l.columnX = w / 2;
    for (int k = 0; k < 4; ++k) l.columnY[k] = h - kColumnRise[k] * l.scale;
    l.skipX = w / kSkipAcross;
    l.skipY = h - kSkipRise * l.scale;
    return l;
}

BH_PAUSE_MENU(openPauseMenu);

void openPauseMenu(Game& g) {
    if (!g.all(kindOf<Obj_Pausa>(), true).empty()) return;
    // While a fade covers the view (the door's way into the next room) menu
    // buttons take no clicks, and the level is over anyway.
    if (globals(g).CanTouch == 0) return;
    if (lastClose(g).frame == g.frameNumber()) return;
    g.create<Obj_Pausa>(0, 0);
}

void resumeFromPause(Game& g) {
    g.resumeAll();
    g.resumeAllSounds();
    g.room().persistent = false;
    for (Entity* e : g.all(kindOf<Obj_ParentPauseMenu>(), true)) e->destroy();
    for (Entity* e : g.all(kindOf<Obj_Pausa>(), true)) e->destroy();
    lastClose(g).frame = g.frameNumber();
}

void Obj_Pausa::onCreate() {
    Game& g = game();
    g.suspendAll(this);
    g.pauseAllSounds();

    View& view = g.room().view;
    x = view.x;
    y = view.y;
    view.angle = 0;  // a turned picture shows the menu upright

    const PauseLabels labels = pauseLabelsFor(g.room().name);
    chapterText = labels.chapter;
    levelText = labels.level;

    const PauseLayout l = pauseLayoutFor(view.w, view.h);
    const double cx = view.x + l.columnX;
    std::vector<Entity*> buttons;
    buttons.push_back(g.create<Obj_Pausa_Resume>(cx, view.y + l.columnY[0]));
    // A watched run offers only resume and back.
    if (watching(g)) {
        buttons.push_back(g.create<Obj_Pausa_LevelSelector>(cx, view.y + l.columnY[2]));
    } else {
        buttons.push_back(g.create<Obj_Pausa_Settings>(cx, view.y + l.columnY[1]));
        buttons.push_back(g.create<Obj_Pausa_LevelSelector>(cx, view.y + l.columnY[2]));
        buttons.push_back(g.create<Obj_Pausa_ExitGame>(cx, view.y + l.columnY[3]));
        buttons.push_back(g.create<Obj_Pausa_SkipLvl>(view.x + l.skipX, view.y + l.skipY));
    }
    for (Entity* b : buttons) {
        if (!b || !b->alive()) continue;
        b->imageXscale = l.scale;
        b->imageYscale = l.scale;
    }
    listenKeys();
}

// 40 frames down to -8 degrees, then 80 up to +8, 80 down to -8, and so on.
void Obj_Pausa::onBeginUpdate() {
    swingStep += swingState;
    if (swingStep <= -kSwingSteps) swingState = 1;
    if (swingStep >= kSwingSteps) swingState = -1;
    swingAngle = static_cast<double>(swingStep) / kStepsPerDegree;
    if (padPauseReleased(game())) resumeFromPause(game());
}

void Obj_Pausa::onKeyReleased(int code) {
    if (isPauseKey(code)) resumeFromPause(game());
}

void Obj_Pausa::onDraw(Draw& d) {
    const View& v = game().room().view;
    d.setAlpha(1);
    d.setColor(kBlack);
    d.rect(0, 0, v.x + v.w, v.y + v.h);

    d.setFont(kFont);
    d.setColor(kWhite);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.textTransformed(v.x + v.w / 2, v.y + v.h / 6, "PAUSED", kTitleScale, kTitleScale, swingAngle);
    d.text(v.x + 70, v.y + 40, "Chapter  " + chapterText);
    d.text(v.x + 70, v.y + 70, "Level  " + levelText);
    d.text(v.x + v.w / 1.25, v.y + 40, "Money:  " + numberText(globals(game()).Money));
}

void Obj_Pausa::fields(FieldList& f) {
    f.add("swingAngle", swingAngle);
    f.add("swingState", swingState);
    f.add("chapterText", chapterText);
    f.add("levelText", levelText);
}

}  // namespace bh
