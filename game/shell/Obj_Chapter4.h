// The chapter selector's button for chapter 4.
#pragma once

#include "game/shell/chapter_button.h"

namespace bh {

class Obj_Chapter4 : public ChapterButton {
public:
    Obj_Chapter4() : ChapterButton(4) {}
};

}  // namespace bh
