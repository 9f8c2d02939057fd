// A fade block: a solid platform that crumbles away shortly after the
// player touches any of its sides, leaving a marker where it comes back.
#pragma once

#include "game/base/oParSolid.h"

namespace bh {

class oFadeBlock : public oParSolid {
public:
    double fade = 0;  // 1 once touched: the block is crumbling
    void onCreate() override;
    void onBeginUpdate() override;
    void onUpdate() override;
    void fields(FieldList& f) override { f.add("fade", fade); }

private:
    bool touchedByPlayer() const;
    void leaveMarker();
};

}  // namespace bh
