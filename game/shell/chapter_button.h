// What the four chapter buttons of the chapter selector share: a click opens
// the chapter's level select, if the chapter is open. Chapter 1 is always
// open; chapter n opens once level 10 of chapter n - 1 is completed, and
// until then the button shows the locked picture and ignores clicks.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

// Reads the save file: whether chapter `chapter` (1 to 4) is open.
bool chapterOpen(Game& g, int chapter);

class ChapterButton : public MenuButton {
public:
    bool open = true;

    void onCreate() override;
    void onBeginUpdate() override;
    void fields(FieldList& f) override;

protected:
    explicit ChapterButton(int chapter) : chapter(chapter) {}
    void onClick() override;
    bool acceptsClick() const override { return open; }

private:
    int chapter;
    SpriteId ownImage = kNoSprite;
};

}  // namespace bh
