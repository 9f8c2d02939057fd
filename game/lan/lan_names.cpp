#include "game/lan/lan_names.h"

#include <cmath>

namespace bh::lan {

KindId kindByName(const char* name) { return Kinds::registry().find(name); }

bool isGameName(std::string_view name) {
    for (const char* g : kGameNames)
        if (name == g) return true;
    return false;
}

std::string gameRoom(const std::string& game) { return kGameRoomPrefix + game; }

bool isGameRoom(std::string_view room) {
    const std::string_view prefix(kGameRoomPrefix);
    return room.substr(0, prefix.size()) == prefix && isGameName(room.substr(prefix.size()));
}

std::string characterName(double picked) {
    if (!std::isfinite(picked) || picked != std::floor(picked) || picked < 0 || picked >= kCharacterNames.size())
        return kCharacterNames[0];
    return kCharacterNames[static_cast<size_t>(picked)];
}

bool isCharacterName(std::string_view name) {
    for (const char* c : kCharacterNames)
        if (name == c) return true;
    return false;
}

bool isPlayerImage(std::string_view name) {
    constexpr std::string_view prefix = "sPlayer";
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    for (const char* set : kPlayerImageSets) {
        const std::string_view s(set);
        if (name.size() > s.size() && name.substr(0, s.size()) == s && name[s.size()] == '_' &&
            isCharacterName(name.substr(s.size() + 1)))
            return true;
    }
    return false;
}

}  // namespace bh::lan
