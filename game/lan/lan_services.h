// What a world's LAN play is given from outside: where the host's port search
// starts, where its self-broadcast goes, and how the public address is
// looked up. One of each per world (its services).
#pragma once

#include <functional>
#include <string>

namespace bh {

class Game;

struct LanOptions {
    int portSearchStart = 8000;  // the host tries this port first, then upward
    // Where the self-broadcast goes; "" : the local network's broadcast
    // address, or 127.0.0.1 in a headless world, so that tests and CI send
    // nothing beyond this machine.
    std::string broadcastAddress;
};
LanOptions& lanOptions(Game& g);
std::string lanBroadcastAddress(Game& g);

// The public-address lookup: an HTTP GET of `url` whose answer comes later
// (between frames) to `answer` with whether it succeeded and the body. The
// world's HTTP client fills this in; without one no request is made.
struct AddressLookup {
    using Answer = std::function<void(bool ok, const std::string& body)>;
    std::function<void(Game&, const std::string& url, Answer answer)> get;
};
AddressLookup& addressLookup(Game& g);

// The lookup's body if it is a dotted IPv4 address (at most 64 bytes are
// looked at, surrounding white space dropped), else "".
std::string publicAddressFromAnswer(const std::string& body);

}  // namespace bh
