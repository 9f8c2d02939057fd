#include "game/ui/menu_navigation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/diagnostics.h"

namespace bh {

namespace {
bool isPlainRoomName(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

bool roomExists(Game& g, const std::string& name) {
    std::string error;
    return isPlainRoomName(name) && g.findRoom(name, error);
}

bool gotoExistingRoom(Game& g, const std::string& room, const std::string& who) {
    if (!roomExists(g, room)) {
        reportf(DiagLevel::Warning, "shell", "%s: there is no room '%s'; staying in %s\n", who.c_str(),
                room.c_str(), g.room().name.c_str());
        return false;
    }
    g.gotoRoom(room);
    return true;
}

void gotoModeRoom(Game& g, const std::string& room) {
    g.gotoRoom(roomExists(g, room) ? room : std::string(kModeComingSoonRoom));
}

}  // namespace bh
