// The chapter selector's button for chapter 2.
#pragma once

#include "game/shell/chapter_button.h"

namespace bh {

class Obj_Chapter2 : public ChapterButton {
public:
    Obj_Chapter2() : ChapterButton(2) {}
};

}  // namespace bh
