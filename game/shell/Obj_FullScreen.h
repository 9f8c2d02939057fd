// The settings screen's full-screen switch (desktop only): shows the window
// mode kept in the save file and switches the real window.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_FullScreen : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;

protected:
    void onClick() override;
};

}  // namespace bh
