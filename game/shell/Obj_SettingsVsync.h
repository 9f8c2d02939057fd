// The settings screen's vsync switch (desktop only): frames wait for the
// display's refresh (on, the default) or are shown as soon as they are drawn.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class Obj_SettingsVsync : public MenuButton {
public:
    void onCreate() override;
    void onBeginUpdate() override;

protected:
    void onClick() override;
};

}  // namespace bh
