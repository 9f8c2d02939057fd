// The story's skip button, which also tells the room's part of the story.
// At its creation the room fades in and the story music starts (unless it
// is already playing). Released over, once the fade-in has gone and while
// no fade-out runs, it starts the fade-out to the next room. Every frame it
// draws the room's narration (`narration`, set by the room; "#" breaks a
// line) in white, centred, to the right of and below the room's middle.
#pragma once

#include <string>

#include "game/ui/menu_button.h"

namespace bh {

class Obj_StorySkip0 : public MenuButton {
public:
    std::string narration;

    void onCreate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override { f.add("narration", narration); }

protected:
    bool acceptsClick() const override;
    void onClick() override;
};

// The narration's centre in a room of the given size.
double narrationX(double roomWidth);
double narrationY(double roomHeight);

}  // namespace bh
