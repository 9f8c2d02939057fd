#include "game/editor/Obj_LEC_Controller.h"

#include <algorithm>
#include <cstdio>

#include "game/editor/level_folder.h"

namespace bh {

BH_ROOT_KIND(Obj_LEC_Controller, "", -100, false);

namespace {
constexpr const char* kControllerFont = "Font_LevelSelectScores";
constexpr int kSaveKey = 'S';

std::string shownNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

void Obj_LEC_Controller::onCreate() {
    // The room takes the size of the level being edited.
    const EditorLevel& level = editorLevel(game());
    game().room().width = level.width;
    game().room().height = level.height;
}

void Obj_LEC_Controller::onBeginUpdate() {
    Game& g = game();
    View& view = g.room().view;
    const double mx = g.input.mouseX(), my = g.input.mouseY();
    const double roomW = g.room().width, roomH = g.room().height;
    if (mx < view.x + kEdge && view.x >= 0) view.x -= kStep;
    if (mx > view.x + view.w - kEdge && view.x < roomW) view.x += kStep;
    if (my < view.y + kEdge && view.y >= 0) view.y -= kStep;
    if (my > view.y + view.h - kEdge && view.y < roomH) view.y += kStep;
    // The view's far edge stops at the room's: the view never shows what lies
    // beyond the room, and a room no larger than the view does not scroll.
    view.x = std::clamp(view.x, 0.0, std::max(0.0, roomW - view.w));
    view.y = std::clamp(view.y, 0.0, std::max(0.0, roomH - view.h));
    if (Init) {
        view.x = 0;
        view.y = 0;
        Init = false;
    }
    if (g.input.held(key::Ctrl) && g.input.pressed(kSaveKey)) Scr_LevelEditor_Saving(g);
}

void Obj_LEC_Controller::onDraw(Draw& d) {
    const View& view = game().room().view;
    d.setFont(kControllerFont);
    d.setColor(kWhite);
    d.setAlign(HAlign::Left, VAlign::Top);
    const double left = view.x + 20;
    d.text(left, view.y + 20, "XView: " + shownNumber(view.x));
    d.text(left, view.y + 50, "YView: " + shownNumber(view.y));
    d.text(left, view.y + 80, "Width: " + shownNumber(game().room().width));
    d.text(left, view.y + 110, "Height: " + shownNumber(game().room().height));
    const std::string& problem = editorLevel(game()).saveProblem;
    if (!problem.empty()) {
        d.setColor(Color{230, 60, 60});
        d.text(left, view.y + 140, problem);
    }
}

void Obj_LEC_Controller::fields(FieldList& f) { f.add("Init", Init); }

}  // namespace bh
