#include "engine/http_client.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/game.h"

namespace bh {

std::string httpPathOf(const std::string& url) {
    size_t start = 0;
    if (size_t scheme = url.find("://"); scheme != std::string::npos) {
        size_t slash = url.find('/', scheme + 3);
        if (slash == std::string::npos) return "/";
        start = slash;
    }
    size_t end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

namespace {

// Status values of a failed transfer.
constexpr int kFailedTransfer = -1;
constexpr int kBodyTooLong = -2;

struct Transfer {
    int id = 0;
    CURL* easy = nullptr;
    std::string path;  // for diagnostics
    std::string body;
    std::string form;  // POST body; libcurl reads it from here
    bool tooLong = false;
};

size_t keepBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kHttpMaxBody) {
        t->tooLong = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

// The transfers run on a worker thread of the client, which owns the curl
// handles; the game thread only hands requests over and takes finished
// answers, so neither sending nor receiving costs it more than a lock.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits) : limits_(limits) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        if (multi_) worker_ = std::thread([this] { run(); });
    }
    ~CurlHttpClient() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        if (multi_) {
            curl_multi_wakeup(multi_);
            worker_.join();
            for (auto& [easy, t] : transfers_) {
                curl_multi_remove_handle(multi_, easy);
                curl_easy_cleanup(easy);
            }
            curl_multi_cleanup(multi_);
        }
    }

    int get(const std::string& url) override { return start(url, nullptr); }
    int post(const std::string& url, const std::string& body) override { return start(url, &body); }

    void collect(std::vector<HttpAnswer>& out, bool wait) override {
        std::unique_lock<std::mutex> lock(mutex_);
        // Every transfer ends within its time-out, so the wait is bounded.
        if (wait) finished_.wait(lock, [this] { return done_.size() >= outstanding_ || stopping_; });
        for (HttpAnswer& a : done_) out.push_back(std::move(a));
        outstanding_ -= done_.size();
        done_.clear();
    }

    size_t inFlight() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return outstanding_ - done_.size();
    }

private:
    struct Request {
        int id = 0;
        std::string url;
        bool post = false;
        std::string form;
    };

    int start(const std::string& url, const std::string* form) {
        if (!multi_) return 0;
        Request r;
        r.id = nextId_++;
        r.url = url;
        if (form) {
            r.post = true;
            r.form = *form;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queued_.push_back(std::move(r));
            ++outstanding_;
        }
        curl_multi_wakeup(multi_);
        return nextId_ - 1;
    }

    // The worker: starts queued requests, drives the transfers, hands over
    // what finished.
    void run() {
        while (true) {
            std::vector<Request> starting;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) return;
                starting.swap(queued_);
            }
            for (Request& r : starting) begin(std::move(r));
            int running = 0;
            curl_multi_perform(multi_, &running);
            harvest();
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void begin(Request r) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            finish(HttpAnswer{r.id, kFailedTransfer, 0, {}});
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->id = r.id;
        t->easy = easy;
        t->path = httpPathOf(r.url);
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.transferTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpMaxBody));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        if (r.post) {
            t->form = std::move(r.form);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->form.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->form.size()));
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            finish(HttpAnswer{r.id, kFailedTransfer, 0, {}});
            return;
        }
        transfers_[easy] = std::move(t);
    }

    void finish(HttpAnswer a) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(std::move(a));
        }
        finished_.notify_all();
    }

    void harvest() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = transfers_.find(easy);
            if (it == transfers_.end()) continue;
            Transfer& t = *it->second;
            HttpAnswer a;
            a.id = t.id;
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            a.httpStatus = code;
            const CURLcode result = msg->data.result;
            if (result == CURLE_OK) {
                a.body = std::move(t.body);
            } else {
                const bool tooLong = t.tooLong || result == CURLE_FILESIZE_EXCEEDED;
                a.status = tooLong ? kBodyTooLong : kFailedTransfer;
                reportf(DiagLevel::Warning, "http", "http: request %d to %s failed: %s\n", t.id, t.path.c_str(),
                        tooLong ? "the answer is longer than 1 MiB" : curl_easy_strerror(result));
            }
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            transfers_.erase(it);
            finish(std::move(a));
        }
    }

    HttpLimits limits_;
    CURLM* multi_ = nullptr;
    int nextId_ = 1;  // the game thread's
    // The worker's.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::thread worker_;
    // Shared, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<Request> queued_;
    std::vector<HttpAnswer> done_;
    size_t outstanding_ = 0;  // sent and not yet collected
    bool stopping_ = false;
};

// The world's client and whether its pump waits.
struct HttpService {
    std::unique_ptr<HttpClient> client;
    bool pumped = false;
    bool waitChosen = false;
    bool wait = false;
};

void pumpHttp(Game& g) {
    HttpService& s = g.services().get<HttpService>();
    if (!s.client) return;
    std::vector<HttpAnswer> done;
    const bool wait = s.waitChosen ? s.wait : g.options().headless;
    s.client->collect(done, wait);
    for (HttpAnswer& a : done) {
        auto map = std::make_shared<nlohmann::json>(nlohmann::json::object());
        (*map)["id"] = a.id;
        (*map)["status"] = a.status;
        (*map)["http_status"] = a.httpStatus;
        (*map)["result"] = std::move(a.body);
        g.postAsync(AsyncEvent{AsyncEvent::Type::Http, std::move(map)});
    }
}

HttpService& service(Game& g) {
    HttpService& s = g.services().get<HttpService>();
    if (!s.pumped) {
        s.pumped = true;
        g.addFramePump([&g] { pumpHttp(g); });
    }
    return s;
}

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient(HttpLimits limits) { return std::make_unique<CurlHttpClient>(limits); }

HttpClient& httpClient(Game& g) {
    HttpService& s = service(g);
    if (!s.client) s.client = makeCurlHttpClient();
    return *s.client;
}

void useHttpClient(Game& g, std::unique_ptr<HttpClient> client) { service(g).client = std::move(client); }

void setHttpWaitsEachFrame(Game& g, bool wait) {
    HttpService& s = service(g);
    s.waitChosen = true;
    s.wait = wait;
}

}  // namespace bh
