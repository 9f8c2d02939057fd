#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace bh {

namespace {

constexpr size_t kLargestRequest = 4u << 20;

int listenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Waits for the socket to be readable, checking `stopping` every 20 ms.
bool readable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 20);
        if (r > 0) return true;
        if (r < 0) return false;
    }
    return false;
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

int closedLocalPort() {
    int port = 0;
    int fd = listenOnLoopback(port);
    ::close(fd);
    return port;
}

LocalHttpServer::LocalHttpServer(Answerer answer) : answer_(std::move(answer)) {
    listener_ = listenOnLoopback(port_);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listener_);
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LocalHttpServer::setAnswerer(Answerer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
}

void LocalHttpServer::acceptLoop() {
    while (readable(listener_, stopping_)) {
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void LocalHttpServer::serve(int fd) {
    // One request per connection (the answer says "Connection: close").
    std::string in;
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    char buffer[16384];
    while (true) {
        if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + length) break;
        if (!readable(fd, stopping_)) return;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        in.append(buffer, static_cast<size_t>(n));
        if (in.size() > kLargestRequest) return;
        if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
            std::string head = in.substr(0, headerEnd);
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (size_t at = head.find("content-length:"); at != std::string::npos)
                length = std::stoul(head.substr(at + 15));
        }
    }
    RecordedRequest r;
    const std::string line = in.substr(0, in.find("\r\n"));
    const size_t sp1 = line.find(' '), sp2 = line.find(' ', sp1 + 1);
    r.method = line.substr(0, sp1);
    std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const size_t q = target.find('?');
    r.path = target.substr(0, q);
    if (q != std::string::npos) r.query = target.substr(q + 1);
    r.body = in.substr(headerEnd + 4, length);
    Answerer answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(r);
        answer = answer_;
    }
    CannedAnswer a = answer ? answer(r) : CannedAnswer{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.delayMs);
    while ((a.hang || std::chrono::steady_clock::now() < until) && !stopping_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (a.hang) return;
    sendAll(fd, "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) +
                    "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(a.body.size()) +
                    "\r\nConnection: close\r\n" + a.headers + "\r\n" + a.body);
}

}  // namespace bh
