#include "game/base/level_identity.h"

#include <cmath>
#include <string>

#include "engine/diagnostics.h"

namespace bh {

namespace {

std::optional<double> numberOf(const SettingValue& v) {
    if (const auto* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

}  // namespace

LevelIdentity levelIdentityOf(const Room& room, bool report) {
    LevelIdentity id;
    auto refuse = [&](const std::string& name, const char* range) {
        if (report)
            reportf(DiagLevel::Warning, "core", "room %s: map property '%s' must be %s; ignored\n",
                    room.name.c_str(), name.c_str(), range);
    };
    auto whole = [&](const Setting& s, int most, std::optional<int>& into) {
        std::optional<double> n = numberOf(s.value);
        if (n && *n >= 1 && *n <= most && *n == std::floor(*n)) into = static_cast<int>(*n);
        else
            refuse(s.name,
                   most == kMaxChapter ? "a whole number from 1 to 8" : "a whole number from 1 to 10");
    };
    for (const Setting& s : room.properties) {
        if (s.name == "chapter") {
            whole(s, kMaxChapter, id.chapter);
        } else if (s.name == "level") {
            whole(s, kMaxLevel, id.level);
        } else if (s.name == "gold_time") {
            std::optional<double> n = numberOf(s.value);
            if (n && *n > 0 && *n <= kMaxGoldTime) id.goldTime = *n;
            else refuse(s.name, "a number of seconds above 0 and at most 86400");
        }
    }
    return id;
}

}  // namespace bh
