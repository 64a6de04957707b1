#pragma once
// One HTTP GET on a worker thread of its own (libcurl), polled from the frame thread: the frame
// thread never waits for the network, and the result comes back as a value, once.
//
// Rules of the request: https with the certificate checked against the system's store (plus
// `caFile` when given); plain http only to a loopback address (127.0.0.0/8, ::1, localhost), both
// as written in the address and as actually connected to, so a name that only starts like one or
// resolves away from this machine makes no connection; redirects only to https, at most
// MaxRedirects; ConnectSeconds to connect, TotalSeconds in all, a body of at most MaxBodyBytes. A
// request that breaks a rule fails with the reason in `error`. Destroying the fetch cancels the
// transfer at once and joins the thread.
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Mellop::Platform {

struct HttpRequest {
    static constexpr double ConnectSeconds = 5.0;
    static constexpr double TotalSeconds = 10.0;
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;
    static constexpr long MaxRedirects = 3;

    std::string url;
    std::string caFile;  // an extra authority to trust (tests); empty: the system's store only
    // "host:port:address" answers that stand in for the resolver (tests); empty: the resolver's.
    std::vector<std::string> resolve;
    double connectSeconds = ConnectSeconds;
    double totalSeconds = TotalSeconds;
    std::size_t maxBodyBytes = MaxBodyBytes;
};

struct HttpResult {
    bool ok = false;  // the transfer completed (any status)
    long status = 0;
    std::string body;
    std::string error;  // why it did not complete
};

class HttpFetch {
public:
    explicit HttpFetch(HttpRequest request);
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // The result once the transfer has ended; nothing before, and nothing after it was taken.
    std::optional<HttpResult> Poll();

    static bool IsLoopbackUrl(const std::string& url);

private:
    void Run();

    HttpRequest request_;
    HttpResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    bool taken_ = false;
    std::thread worker_;
};

}  // namespace Mellop::Platform
