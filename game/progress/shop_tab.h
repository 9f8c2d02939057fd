// What the shop's four tabs share: frame 1 while their page is open, frame 0
// otherwise, and a click opens their page.
#pragma once

#include "game/ui/menu_button.h"

namespace bh {

class ShopTab : public MenuButton {
public:
    void onCreate() override { animSpeed = 0; }
    void onBeginUpdate() override;

protected:
    virtual const char* page() const = 0;
    void onClick() override;
};

}  // namespace bh
