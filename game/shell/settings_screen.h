// What the settings screen's rows share: the font, colour and size of their
// labels and values.
#pragma once

#include "engine/types.h"

namespace bh {

inline constexpr const char* kSettingsFont = "Font_LevelSelectScores";
inline constexpr Color kSettingsTextColour{244, 244, 248};
inline constexpr double kSettingsTextScale = 1.5;

}  // namespace bh
