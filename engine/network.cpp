#include "engine/network.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <array>
#include <cstring>

#include <asio.hpp>

#include "engine/diagnostics.h"
#include "engine/game.h"

namespace bh {

namespace netimpl {

using asio::ip::tcp;
using asio::ip::udp;

constexpr size_t kReadChunk = 4096;
constexpr size_t kLengthBytes = 2;

struct Conn {
    explicit Conn(asio::io_context& io) : sock(io), timer(io) {}
    SocketId id = kNoSocket;
    NetHandler* handler = nullptr;
    StreamLimits limits;
    tcp::socket sock;
    asio::steady_timer timer;  // the connect time-out
    std::string peer;
    bool connecting = false, closed = false, reading = false, writing = false, paused = false;
    size_t readThisPoll = 0;
    size_t queued = 0;  // bytes framed and not yet written
    std::vector<uint8_t> in;
    std::array<uint8_t, kReadChunk> chunk{};
    std::vector<uint8_t> pending, inflight;
};

struct Listener {
    explicit Listener(asio::io_context& io) : acceptor(io) {}
    SocketId id = kNoSocket;
    NetHandler* handler = nullptr;
    StreamLimits limits;
    tcp::acceptor acceptor;
    bool closed = false;
};

struct Udp {
    explicit Udp(asio::io_context& io) : sock(io) {}
    SocketId id = kNoSocket;
    NetHandler* handler = nullptr;
    udp::socket sock;
    udp::endpoint from;
    std::array<uint8_t, 2048> buf{};
    bool closed = false;
};

std::string endpointText(const tcp::endpoint& e) { return e.address().to_string() + ":" + std::to_string(e.port()); }

}  // namespace netimpl

using namespace netimpl;

struct Network::Impl {
    explicit Impl(NetTotals& t) : totals(t) {}
    asio::io_context io;
    NetTotals& totals;
    SocketId nextId = 1;
    std::map<SocketId, std::shared_ptr<Conn>> conns;
    std::map<SocketId, std::shared_ptr<Listener>> listeners;
    std::map<SocketId, std::shared_ptr<Udp>> udps;
    // Connections closed by a send (queue overflow), told at the next poll.
    std::vector<std::pair<NetHandler*, SocketId>> goneLater;

    void shut(const std::shared_ptr<Conn>& c) {
        if (c->closed) return;
        c->closed = true;
        asio::error_code ignored;
        c->timer.cancel();
        c->sock.shutdown(tcp::socket::shutdown_both, ignored);
        c->sock.close(ignored);
        conns.erase(c->id);
    }
    // The connection is gone for a reason other than the owner's close().
    void lose(const std::shared_ptr<Conn>& c) {
        if (c->closed) return;
        NetHandler* h = c->handler;
        shut(c);
        if (h) h->onNetDisconnect(c->id);
    }

    void startRead(const std::shared_ptr<Conn>& c) {
        if (c->closed || c->reading || c->connecting) return;
        if (c->readThisPoll >= c->limits.maxReadPerPoll) {
            c->paused = true;  // the rest waits for the next poll
            return;
        }
        c->reading = true;
        c->sock.async_read_some(asio::buffer(c->chunk), [this, c](const asio::error_code& ec, size_t n) {
            c->reading = false;
            if (c->closed) return;
            if (ec) {
                lose(c);
                return;
            }
            c->readThisPoll += n;
            totals.bytesReceived += n;
            c->in.insert(c->in.end(), c->chunk.begin(), c->chunk.begin() + static_cast<long>(n));
            if (!takeMessages(c)) return;
            startRead(c);
        });
    }

    // Hands over every whole message in the connection's input. False when
    // the connection was closed meanwhile.
    bool takeMessages(const std::shared_ptr<Conn>& c) {
        size_t off = 0;
        while (c->in.size() - off >= kLengthBytes) {
            const size_t len = size_t(c->in[off]) | size_t(c->in[off + 1]) << 8;
            if (len == 0 || len > c->limits.maxMessage) {
                // No way to find the next message's start: the stream is lost.
                reportf(DiagLevel::Warning, "net", "%s: message length %zu outside 1..%zu; connection closed",
                        c->peer.c_str(), len, c->limits.maxMessage);
                lose(c);
                return false;
            }
            if (c->in.size() - off < kLengthBytes + len) break;
            totals.messagesReceived++;
            if (c->handler) c->handler->onNetMessage(c->id, c->in.data() + off + kLengthBytes, len);
            if (c->closed) return false;
            off += kLengthBytes + len;
        }
        c->in.erase(c->in.begin(), c->in.begin() + static_cast<long>(off));
        return true;
    }

    void startWrite(const std::shared_ptr<Conn>& c) {
        if (c->closed || c->writing || c->pending.empty()) return;
        c->inflight.swap(c->pending);
        c->pending.clear();
        c->writing = true;
        asio::async_write(c->sock, asio::buffer(c->inflight), [this, c](const asio::error_code& ec, size_t n) {
            c->writing = false;
            if (c->closed) return;
            if (ec) {
                lose(c);
                return;
            }
            totals.bytesSent += n;
            c->queued -= std::min(c->queued, n);
            startWrite(c);
        });
    }

    void startAccept(const std::shared_ptr<Listener>& l) {
        l->acceptor.async_accept([this, l](const asio::error_code& ec, tcp::socket s) {
            if (l->closed) return;
            if (!ec) {
                auto c = std::make_shared<Conn>(io);
                c->id = nextId++;
                c->handler = l->handler;
                c->limits = l->limits;
                c->sock = std::move(s);
                asio::error_code ignored;
                c->sock.set_option(tcp::no_delay(true), ignored);
                const tcp::endpoint remote = c->sock.remote_endpoint(ignored);
                c->peer = endpointText(remote);
                conns[c->id] = c;
                if (l->handler) l->handler->onNetConnect(l->id, c->id);
                startRead(c);
            }
            if (!l->closed) startAccept(l);
        });
    }

    void startReceive(const std::shared_ptr<Udp>& u) {
        u->sock.async_receive_from(asio::buffer(u->buf), u->from, [this, u](const asio::error_code& ec, size_t n) {
            if (u->closed) return;
            if (!ec) {
                totals.bytesReceived += n;
                if (u->handler)
                    u->handler->onNetDatagram(u->id, u->from.address().to_string(), u->from.port(), u->buf.data(), n);
            }
            if (!u->closed) startReceive(u);
        });
    }
};

Network::Network() : impl(std::make_unique<Impl>(totals_)) {}

Network::~Network() {
    for (auto& [id, c] : std::map<SocketId, std::shared_ptr<Conn>>(impl->conns)) impl->shut(c);
    auto listeners = impl->listeners;
    for (auto& [id, l] : listeners) close(id);
    auto udps = impl->udps;
    for (auto& [id, u] : udps) close(id);
    impl->io.stop();
}

Network& Network::of(Game& game) {
    if (Network* n = game.services().find<Network>()) return *n;
    Network& n = game.services().get<Network>();
    game.addFramePump([&n] { n.poll(); });
    return n;
}

SocketId Network::listen(int port, NetHandler* handler, StreamLimits limits) {
    if (port < 1 || port > 65535) return kNoSocket;
    auto l = std::make_shared<Listener>(impl->io);
    asio::error_code ec;
    l->acceptor.open(tcp::v4(), ec);
    if (!ec) l->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) l->acceptor.bind(tcp::endpoint(tcp::v4(), static_cast<unsigned short>(port)), ec);
    if (!ec) l->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return kNoSocket;
    l->id = impl->nextId++;
    l->handler = handler;
    l->limits = limits;
    impl->listeners[l->id] = l;
    impl->startAccept(l);
    return l->id;
}

SocketId Network::connect(const std::string& address, int port, NetHandler* handler, int timeoutMs,
                          StreamLimits limits) {
    asio::error_code ec;
    const asio::ip::address addr = asio::ip::make_address(address, ec);
    if (ec || port < 1 || port > 65535) return kNoSocket;
    auto c = std::make_shared<Conn>(impl->io);
    c->id = impl->nextId++;
    c->handler = handler;
    c->limits = limits;
    c->connecting = true;
    c->peer = address + ":" + std::to_string(port);
    impl->conns[c->id] = c;
    Impl* im = impl.get();
    c->timer.expires_after(std::chrono::milliseconds(timeoutMs));
    c->timer.async_wait([c](const asio::error_code& e) {
        if (!e && c->connecting && !c->closed) {
            asio::error_code ignored;
            c->sock.close(ignored);  // the connect handler hears operation_aborted
        }
    });
    c->sock.async_connect(tcp::endpoint(addr, static_cast<unsigned short>(port)), [im, c](const asio::error_code& e) {
        c->connecting = false;
        c->timer.cancel();
        if (c->closed) return;
        NetHandler* h = c->handler;
        if (e) {
            im->shut(c);
            if (h) h->onNetConnected(c->id, false);
            return;
        }
        asio::error_code ignored;
        c->sock.set_option(tcp::no_delay(true), ignored);
        if (h) h->onNetConnected(c->id, true);
        im->startRead(c);
        im->startWrite(c);
    });
    return c->id;
}

size_t Network::send(SocketId socket, const uint8_t* data, size_t size) {
    auto it = impl->conns.find(socket);
    if (it == impl->conns.end()) return 0;
    std::shared_ptr<Conn> c = it->second;
    if (c->closed || c->connecting || size == 0 || size > c->limits.maxMessage) return 0;
    if (c->queued + kLengthBytes + size > c->limits.maxQueued) {
        // A peer that does not read must not make this machine hold its
        // messages without end: it is dropped as if it had left.
        reportf(DiagLevel::Warning, "net", "%s: send queue over %zu bytes; connection closed", c->peer.c_str(),
                c->limits.maxQueued);
        NetHandler* h = c->handler;
        impl->shut(c);
        impl->goneLater.push_back({h, socket});
        return 0;
    }
    c->pending.push_back(static_cast<uint8_t>(size & 0xff));
    c->pending.push_back(static_cast<uint8_t>(size >> 8));
    c->pending.insert(c->pending.end(), data, data + size);
    c->queued += kLengthBytes + size;
    totals_.messagesSent++;
    impl->startWrite(c);
    return size;
}

void Network::close(SocketId socket) {
    if (auto it = impl->conns.find(socket); it != impl->conns.end()) {
        impl->shut(std::shared_ptr<Conn>(it->second));
        return;
    }
    if (auto it = impl->listeners.find(socket); it != impl->listeners.end()) {
        it->second->closed = true;
        asio::error_code ignored;
        it->second->acceptor.close(ignored);
        impl->listeners.erase(it);
        return;
    }
    if (auto it = impl->udps.find(socket); it != impl->udps.end()) {
        it->second->closed = true;
        asio::error_code ignored;
        it->second->sock.close(ignored);
        impl->udps.erase(it);
    }
}

SocketId Network::openUdp(int port, NetHandler* handler) {
    if (port < 1 || port > 65535) return kNoSocket;
    auto u = std::make_shared<Udp>(impl->io);
    asio::error_code ec;
    u->sock.open(udp::v4(), ec);
    if (!ec) u->sock.bind(udp::endpoint(udp::v4(), static_cast<unsigned short>(port)), ec);
    if (ec) return kNoSocket;
    u->id = impl->nextId++;
    u->handler = handler;
    impl->udps[u->id] = u;
    impl->startReceive(u);
    return u->id;
}

bool Network::sendDatagram(const std::string& address, int port, const uint8_t* data, size_t size) {
    asio::error_code ec;
    const asio::ip::address addr = asio::ip::make_address(address, ec);
    if (ec || port < 1 || port > 65535) return false;
    udp::socket s(impl->io);
    s.open(udp::v4(), ec);
    if (!ec) s.set_option(asio::socket_base::broadcast(true), ec);
    if (!ec) s.send_to(asio::buffer(data, size), udp::endpoint(addr, static_cast<unsigned short>(port)), 0, ec);
    asio::error_code ignored;
    s.close(ignored);
    if (!ec) totals_.bytesSent += size;
    return !ec;
}

void Network::poll() {
    auto gone = std::move(impl->goneLater);
    impl->goneLater.clear();
    for (auto& [h, id] : gone)
        if (h) h->onNetDisconnect(id);
    auto conns = impl->conns;
    for (auto& [id, c] : conns) {
        c->readThisPoll = 0;
        if (c->paused) {
            c->paused = false;
            impl->startRead(c);
        }
    }
    impl->io.restart();
    impl->io.poll();
}

bool Network::isOpen(SocketId socket) const {
    auto it = impl->conns.find(socket);
    return it != impl->conns.end() && !it->second->connecting;
}

std::string Network::peerAddress(SocketId socket) const {
    auto it = impl->conns.find(socket);
    return it == impl->conns.end() ? std::string() : it->second->peer;
}

size_t Network::queuedBytes(SocketId socket) const {
    auto it = impl->conns.find(socket);
    return it == impl->conns.end() ? 0 : it->second->queued;
}

int Network::localPort(SocketId socket) const {
    asio::error_code ec;
    if (auto it = impl->listeners.find(socket); it != impl->listeners.end()) {
        auto e = it->second->acceptor.local_endpoint(ec);
        return ec ? 0 : e.port();
    }
    if (auto it = impl->udps.find(socket); it != impl->udps.end()) {
        auto e = it->second->sock.local_endpoint(ec);
        return ec ? 0 : e.port();
    }
    return 0;
}

std::vector<std::string> Network::ownAddresses() {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) out.push_back(text);
    }
    freeifaddrs(list);
    return out;
}

}  // namespace bh
