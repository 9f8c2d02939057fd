// A world's TCP and UDP sockets. Each world owns one Network (made on first
// use through Network::of, which also adds the frame pump that polls it), so
// two worlds in one process are two machines. Nothing here blocks and no
// thread is started: every accept, message, datagram and disconnect is handed
// to its socket's handler from poll(), on the game thread, between frames.
//
// TCP carries whole messages: each travels as a 16-bit little-endian length
// n (1..maxMessage) and its n bytes. A length of 0 or above maxMessage cannot
// be framed past, so that connection is closed and reported as gone.
// Sockets are named by handles (whole numbers from 1); -1 is no socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bh {

class Game;
using SocketId = int;
inline constexpr SocketId kNoSocket = -1;

// What a socket's owner hears from it. Each call comes from Network::poll().
class NetHandler {
public:
    virtual ~NetHandler() = default;
    // A listener took a new connection, `socket`.
    virtual void onNetConnect(SocketId listener, SocketId socket) {}
    // An outgoing connection opened (ok) or failed / timed out.
    virtual void onNetConnected(SocketId socket, bool ok) {}
    // One whole message from a connection.
    virtual void onNetMessage(SocketId socket, const uint8_t* data, size_t size) {}
    // The connection is gone: closed by the peer, broken, or closed here for
    // a framing fault or a full send queue. The handle is no longer valid.
    virtual void onNetDisconnect(SocketId socket) {}
    // A datagram arrived on a UDP socket.
    virtual void onNetDatagram(SocketId socket, const std::string& fromAddress, int fromPort, const uint8_t* data,
                               size_t size) {}
};

struct StreamLimits {
    size_t maxMessage = 512;         // longest message framed
    size_t maxReadPerPoll = 65536;   // bytes taken from one connection per poll
    size_t maxQueued = 65536;        // bytes waiting to be sent on one connection
};

struct NetTotals {
    uint64_t bytesSent = 0, bytesReceived = 0, messagesSent = 0, messagesReceived = 0;
};

class Network {
public:
    Network();
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // The world's network, polled once per frame before the first phase.
    static Network& of(Game& game);

    // TCP listener on every address at `port`; kNoSocket when it cannot open.
    SocketId listen(int port, NetHandler* handler, StreamLimits limits = {});
    // Starts connecting; onNetConnected tells how it went (at the latest
    // after `timeoutMs`).
    SocketId connect(const std::string& address, int port, NetHandler* handler, int timeoutMs,
                     StreamLimits limits = {});
    // Queues one message. Returns its size, or 0 when the socket is not an
    // open connection, the message does not fit the framing, or the send
    // queue would overflow; an overflow closes the connection (its handler
    // hears onNetDisconnect at the next poll).
    size_t send(SocketId socket, const uint8_t* data, size_t size);
    // Closes any socket; its handler hears nothing more.
    void close(SocketId socket);

    // UDP socket bound to `port` on every address; kNoSocket on failure.
    SocketId openUdp(int port, NetHandler* handler);
    // Sends one datagram from a temporary socket (broadcast allowed).
    bool sendDatagram(const std::string& address, int port, const uint8_t* data, size_t size);

    // Hands over everything that arrived; never blocks.
    void poll();

    bool isOpen(SocketId socket) const;
    std::string peerAddress(SocketId socket) const;  // "address:port", or "" when unknown
    size_t queuedBytes(SocketId socket) const;
    int localPort(SocketId socket) const;  // of a listener or UDP socket; 0 when unknown
    const NetTotals& totals() const { return totals_; }

    // This machine's own IPv4 addresses (loopback included).
    static std::vector<std::string> ownAddresses();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    NetTotals totals_;
};

}  // namespace bh
