// The pause menu's skip button: pays for a level not yet completed and goes
// on to the next room of the room order, as if the level had been finished
// (no time, deaths or medal are recorded). Offered only in a level room
// whose chapter has a price, that is not completed yet and that has a next
// room to go to.
#pragma once

#include <optional>
#include <string>

#include "game/shell/Obj_ParentPauseMenu.h"

namespace bh {

class Obj_Pausa_SkipLvl : public Obj_ParentPauseMenu {
public:
    std::string levelKey;  // the room name without "Room_"
    double cost = 0;

    void onCreate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

protected:
    void onClick() override;
};

// What skipping a level of chapter `chapter` costs: 100, 250, 500, 1000,
// 1500, 2000, 2500, 3000 for chapters 1 to 8; nothing for any other.
std::optional<double> skipCost(int chapter);

// Why the running room offers no skip, or "" where it does.
std::string whyNoSkip(Game& g, const std::string& levelKey);

}  // namespace bh
