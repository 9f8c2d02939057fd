#include "tests/support/test_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace bh {

bool TestPeer::connect(int port) {
    close();
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    int r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (r != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        if (::poll(&p, 1, 1000) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) r = 0;
    }
    if (r != 0) {
        close();
        return false;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    peerClosed = false;
    stream.clear();
    inbox.clear();
    return true;
}

void TestPeer::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool TestPeer::sendRaw(const std::vector<uint8_t>& data) {
    if (fd < 0) return false;
    size_t done = 0;
    for (int tries = 0; done < data.size() && tries < 1000; ++tries) {
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 10);
        } else {
            return false;
        }
    }
    return done == data.size();
}

bool TestPeer::send(const std::vector<uint8_t>& message) {
    std::vector<uint8_t> framed{static_cast<uint8_t>(message.size() & 0xff), static_cast<uint8_t>(message.size() >> 8)};
    framed.insert(framed.end(), message.begin(), message.end());
    return sendRaw(framed);
}

bool TestPeer::pump(int waitMs) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return !peerClosed;
    uint8_t buf[8192];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            stream.insert(stream.end(), buf, buf + n);
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) peerClosed = true;
        break;
    }
    size_t off = 0;
    while (stream.size() - off >= 2) {
        const size_t len = size_t(stream[off]) | size_t(stream[off + 1]) << 8;
        if (stream.size() - off < 2 + len) break;
        inbox.emplace_back(stream.begin() + static_cast<long>(off + 2), stream.begin() + static_cast<long>(off + 2 + len));
        off += 2 + len;
    }
    stream.erase(stream.begin(), stream.begin() + static_cast<long>(off));
    return !peerClosed;
}

std::vector<std::vector<uint8_t>> TestPeer::withId(uint8_t id) const {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& m : inbox)
        if (!m.empty() && m[0] == id) out.push_back(m);
    return out;
}

int freeLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

}  // namespace bh
