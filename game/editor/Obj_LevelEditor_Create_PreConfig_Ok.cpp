#include "game/editor/Obj_LevelEditor_Create_PreConfig_Ok.h"

#include "game/base/globals.h"
#include "game/editor/level_folder.h"
#include "game/ui/Obj_textbox.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_Create_PreConfig_Ok, "Spr_Button_LE_Ok", -20, false);

namespace {
constexpr double kNameAbove = 100, kExistsAbove = 120;
constexpr const char* kOkButtonFont = "Font_LevelSelectScores";

Obj_textbox* nameBox(Game& g) { return g.first<Obj_textbox>(); }
}  // namespace

void Obj_LevelEditor_Create_PreConfig_Ok::onClick() {
    Obj_textbox* box = nameBox(game());
    if (!box || box->length() < kShortestName || !levelFolderName(box->text)) return;
    globals(game()).LevelEditorSaveName = box->text;
    openEditorLevel(game(), box->text);
    gotoExistingRoom(game(), "Room_LevelEditor_EditRoom", "Obj_LevelEditor_Create_PreConfig_Ok");
}

void Obj_LevelEditor_Create_PreConfig_Ok::onDraw(Draw& d) {
    Entity::onDraw(d);
    Obj_textbox* box = nameBox(game());
    if (!box) return;
    if (box->text != checkedText_) {
        checkedText_ = box->text;
        exists_ = levelFolderExists(game(), checkedText_);
    }
    d.setFont(kOkButtonFont);
    d.setColor(kWhite);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(x, y - kNameAbove, box->text);
    if (exists_) d.text(x, y - kExistsAbove, "EXISTE");
}

}  // namespace bh
