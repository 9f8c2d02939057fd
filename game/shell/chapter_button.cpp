#include "game/shell/chapter_button.h"

#include "game/base/save_file.h"
#include "game/ui/menu_navigation.h"

namespace bh {

namespace {
constexpr int kLastLevel = 10;
}

bool chapterOpen(Game& g, int chapter) {
    if (chapter <= 1) return true;
    SaveAccess save(g);
    // Chapter 3 reads C2_Lvl10; a missing key reads as 0 and keeps the chapter closed.
    return save.readReal("Completed", levelKey(chapter - 1, kLastLevel), 0) == 1;
}

void ChapterButton::onCreate() { ownImage = sprite; }

// Read every frame, so a chapter opened meanwhile shows at once.
void ChapterButton::onBeginUpdate() {
    if (chapter == 1) return;
    open = chapterOpen(game(), chapter);
    setSprite(open ? ownImage : game().assets.sprite("Spr_ChapterLocked"));
}

void ChapterButton::onClick() {
    const std::string room = "Room_Chapter" + std::to_string(chapter) + "_LvlSelect";
    gotoExistingRoom(game(), room, kindName());
}

void ChapterButton::fields(FieldList& f) { f.add("open", open); }

}  // namespace bh
