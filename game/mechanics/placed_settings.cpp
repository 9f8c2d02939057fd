#include "game/mechanics/placed_settings.h"

#include <algorithm>

#include "engine/diagnostics.h"

namespace bh {

bool hasSetting(const PlacedObject& placed, const char* name) {
    return std::any_of(placed.settings.begin(), placed.settings.end(),
                       [&](const Setting& s) { return s.name == name; });
}

void reportSettingFault(const Entity& self, const PlacedObject& placed, const std::string& what) {
    reportf(DiagLevel::Warning, "mechanics", "room %s: object %d (%s): %s\n", self.game().room().name.c_str(),
            placed.id, placed.kind.c_str(), what.c_str());
}

}  // namespace bh
