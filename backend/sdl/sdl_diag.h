// Diagnostic lines of the desktop backend: one line each on the diagnostics
// sink (standard error by default), never a stop.
#pragma once

#include <string>

#include "engine/diagnostics.h"

namespace bh {

inline void sdlDiagnostic(const std::string& line) { report(DiagLevel::Warning, "sdl", "brinkhop: " + line); }

}  // namespace bh
