// HTTP requests with answers that come later. A request returns its id
// (increasing from 1; 0 when nothing was sent); its answer reaches the game
// between frames as an AsyncEvent of type Http whose map holds
//   "id"           the request id
//   "status"       0 when the transfer finished, negative when it failed
//   "http_status"  the server's status code (0 when none came)
//   "result"       the body as text ("" when the transfer failed)
//
// Transfers are bounded: http and https only, certificates and host names
// always checked, redirects never followed, 10 s to connect and 20 s for the
// whole transfer, bodies of at most kHttpMaxBody bytes (a longer one is a
// failed transfer). Diagnostics name the address's path, never its query or
// a request body, which carry credentials and signatures.
//
// The world's client is made on first use (httpClient) and pumped once per
// frame before the frame's first phase. Headless runs wait there for every
// outstanding transfer (at most its time-out), so each answer arrives in the
// frame after its request and a run gives the same trace every time; a
// window, and a headless run that asks for real time, never wait.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace bh {

class Game;

inline constexpr std::size_t kHttpMaxBody = 1024 * 1024;
inline constexpr long kHttpConnectTimeoutSeconds = 10;
inline constexpr long kHttpTransferTimeoutSeconds = 20;

struct HttpAnswer {
    int id = 0;
    int status = 0;       // 0 done, negative: failed
    long httpStatus = 0;  // 0 when no answer came
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual int get(const std::string& url) = 0;
    // `body` is sent as a form (application/x-www-form-urlencoded).
    virtual int post(const std::string& url, const std::string& body) = 0;
    // Hands over the answers finished since the last call. With `wait`, first
    // waits until every transfer in flight has finished or failed.
    virtual void collect(std::vector<HttpAnswer>& out, bool wait) = 0;
    virtual std::size_t inFlight() const = 0;
};

// The bounds of every transfer. Tests shorten the time-outs.
struct HttpLimits {
    long connectTimeoutMs = kHttpConnectTimeoutSeconds * 1000;
    long transferTimeoutMs = kHttpTransferTimeoutSeconds * 1000;
};

// A client on libcurl: a worker thread of its own drives the transfers in
// libcurl's multi interface; the game thread only hands requests over and
// takes finished answers.
std::unique_ptr<HttpClient> makeCurlHttpClient(HttpLimits limits = {});

// The world's HTTP client (libcurl unless a test put its own in place) and
// its frame pump.
HttpClient& httpClient(Game& g);
void useHttpClient(Game& g, std::unique_ptr<HttpClient> client);
// Whether the frame pump waits for transfers in flight. Headless worlds
// wait unless told otherwise.
void setHttpWaitsEachFrame(Game& g, bool wait);

// The path of an address, without scheme, host or query: what diagnostics
// may name.
std::string httpPathOf(const std::string& url);

}  // namespace bh
