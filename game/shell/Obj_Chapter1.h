// The chapter selector's button for chapter 1, always open.
#pragma once

#include "game/shell/chapter_button.h"

namespace bh {

class Obj_Chapter1 : public ChapterButton {
public:
    Obj_Chapter1() : ChapterButton(1) {}
};

}  // namespace bh
