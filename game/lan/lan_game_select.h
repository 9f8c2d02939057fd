// What the eight game-select buttons of the set-up screen share: a click
// toggles the button's game in the set-up's picked games, in tick order, and
// the button shows frame 1 while its game is picked, frame 0 otherwise.
#pragma once

#include <string>

#include "game/ui/menu_button.h"

namespace bh {

class LanGameSelect : public MenuButton {
public:
    explicit LanGameSelect(std::string game) : gameName(std::move(game)) {}
    const std::string gameName;
    void onCreate() override;

protected:
    void onClick() override;
};

}  // namespace bh
