// The chapter selector's button for chapter 3.
#pragma once

#include "game/shell/chapter_button.h"

namespace bh {

class Obj_Chapter3 : public ChapterButton {
public:
    Obj_Chapter3() : ChapterButton(3) {}
};

}  // namespace bh
