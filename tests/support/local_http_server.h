// A small HTTP/1.1 server on 127.0.0.1 for tests: it listens on a free port,
// records every request (method, path, query, body) and answers each from
// the test's table, at once, after a delay, or never (until it stops). It
// never reaches beyond this machine.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bh {

struct RecordedRequest {
    std::string method, path, query, body;
};

struct CannedAnswer {
    int status = 200;
    std::string body;
    std::string headers;  // extra header lines, each ending in "\r\n"
    int delayMs = 0;
    bool hang = false;  // never answer
};

class LocalHttpServer {
public:
    using Answerer = std::function<CannedAnswer(const RecordedRequest&)>;
    explicit LocalHttpServer(Answerer answer);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<RecordedRequest> requests() const;
    void setAnswerer(Answerer answer);

private:
    void acceptLoop();
    void serve(int fd);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    Answerer answer_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// A port on 127.0.0.1 that nobody listens on (connection refused).
int closedLocalPort();

}  // namespace bh
