// The workshop browser: asks Steam for the items that are trending (ranking
// 3, match 0, page 1) when it is made and again when T is released. Each
// answer replaces the entries of the last: one Obj_LevelEditor_SearchNew_Base
// per result (at most a page of 50) at (448, 192 + 96 x i), filled from the
// result. The room grows to hold the column and its view scrolls with the
// mouse wheel and the up and down arrow keys.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/game.h"

namespace bh {

class Obj_LevelEditor_SearchNew_Controller : public Entity {
public:
    static constexpr double kEntryX = 448, kFirstEntryY = 192, kEntryStep = 96;
    static constexpr int kMostEntries = 50;  // one page of the query
    static constexpr double kArrowStep = 16, kWheelStep = 48;  // view pixels a frame, a notch
    static constexpr int kQueryKey = 'T';

    std::uint64_t QueryRequest = 0;

    void onCreate() override;
    void onBeginUpdate() override;
    void onKeyReleased(int code) override;
    void onAsync(const AsyncEvent& e) override;
    void fields(FieldList& f) override;

private:
    void ask();
    void listed(const nlohmann::json& answer);
};

}  // namespace bh
