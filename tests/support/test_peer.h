// A small LAN peer for tests: a blocking client socket on 127.0.0.1 that
// speaks the framing (a 16-bit little-endian length, then the message), with
// every wait bounded in time. It needs no world of its own, so a test steps
// the host's world between its sends and reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

class TestPeer {
public:
    TestPeer() = default;
    ~TestPeer() { close(); }
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    // Connects to 127.0.0.1:port; false when it cannot within a second.
    bool connect(int port);
    bool connected() const { return fd >= 0; }
    void close();

    // Sends one framed message (its length is written before it).
    bool send(const std::vector<uint8_t>& message);
    // Sends bytes as they are (a broken framing, a flood).
    bool sendRaw(const std::vector<uint8_t>& bytes);

    // Takes every byte that has arrived (waiting up to `waitMs` for the
    // first) and splits whole messages into `inbox`. False once the other
    // end has closed the connection.
    bool pump(int waitMs = 0);
    std::vector<std::vector<uint8_t>> inbox;
    // The messages in the inbox whose first byte is `id`.
    std::vector<std::vector<uint8_t>> withId(uint8_t id) const;
    bool closedByOtherEnd() const { return peerClosed; }

private:
    int fd = -1;
    bool peerClosed = false;
    std::vector<uint8_t> stream;
};

// A TCP port on 127.0.0.1 that nothing listens on just now.
int freeLocalPort();

// A message from bytes, for tables of wire cases.
inline std::vector<uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

}  // namespace bh
