// Kinds that the game already names (in its contact tables, its never-
// suspend lists, its rooms) but that later work will add. The kind-name test
// keeps this list honest: a name used anywhere must be a registered kind or
// stand here, and a name here must not be registered yet, so the list shrinks
// as the kinds arrive.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace bh {

inline constexpr std::array<std::string_view, 0> kPendingKinds = {};

inline bool isPendingKind(std::string_view name) {
    return std::find(kPendingKinds.begin(), kPendingKinds.end(), name) != kPendingKinds.end();
}

}  // namespace bh
