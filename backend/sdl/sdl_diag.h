// Diagnostic lines of the desktop backend: one line each on the debug log
// (standard error), never a stop.
#pragma once

#include <cstdio>
#include <string>

namespace bh {

inline void sdlDiagnostic(const std::string& line) {
    std::fprintf(stderr, "brinkhop: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace bh
