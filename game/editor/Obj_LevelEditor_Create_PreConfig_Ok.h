// The name entry's OK button. Released over it with a name of more than
// three characters in the room's text box, it keeps the name in
// `LevelEditorSaveName`, opens the level of that name (a new one of the edit
// room's 1800 x 800, or the saved level when its folder holds one) and goes
// to the edit room; with a shorter name, or one no folder can carry, nothing
// happens. It shows the typed name 100 px above itself and "EXISTE" 120 px
// above while a level folder of that name exists.
#pragma once

#include <string>

#include "game/ui/menu_button.h"

namespace bh {

class Obj_LevelEditor_Create_PreConfig_Ok : public MenuButton {
public:
    static constexpr int kShortestName = 4;  // characters

    void onDraw(Draw& d) override;

protected:
    void onClick() override;

private:
    // Whether the folder exists, looked up again only when the text changes.
    std::string checkedText_;
    bool exists_ = false;
};

}  // namespace bh
