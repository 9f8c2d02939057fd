#include "game/lan/lan_services.h"

#include <arpa/inet.h>

#include "engine/game.h"

namespace bh {

LanOptions& lanOptions(Game& g) { return g.services().get<LanOptions>(); }

std::string lanBroadcastAddress(Game& g) {
    const LanOptions& o = lanOptions(g);
    if (!o.broadcastAddress.empty()) return o.broadcastAddress;
    return g.options().headless ? "127.0.0.1" : "255.255.255.255";
}

AddressLookup& addressLookup(Game& g) { return g.services().get<AddressLookup>(); }

std::string publicAddressFromAnswer(const std::string& body) {
    constexpr size_t kLongestAnswer = 64;
    std::string s = body.substr(0, kLongestAnswer);
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    s = s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    in_addr a{};
    if (s.size() > 15 || inet_pton(AF_INET, s.c_str(), &a) != 1) return "";
    return s;
}

}  // namespace bh
