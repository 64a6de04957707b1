/*
 * Runs one GET from start to end on a worker thread and hands the outcome back through an atomic
 * flag. The constructor starts the worker, which checks the URL, drives the transfer in short
 * waits and stores a result for success, failure or cancelling alike. The frame thread reads that
 * result only after the flag is set, so no lock is needed.
 */
#include "platform/HttpFetch.h"

#include <curl/curl.h>

#include <mutex>

namespace Mellop::Platform {

namespace {

// How often the worker looks at the cancel flag while the network is quiet.
constexpr int PollMilliseconds = 50;

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t n = size * count;
    // A body of exactly the limit passes. Returning 0 for a block that isn't empty makes libcurl
    // abort the transfer, and tooLarge lets Run tell this from other write errors.
    if (body.text.size() + n > body.limit) {
        body.tooLarge = true;
        return 0;
    }
    body.text.append(data, n);
    return n;
}

// Cuts a URL down to its bare host: "user@[::1]:8080" gives "::1", and "localhost:80" gives
// "localhost". Text before the last @ is dropped, so a user name is not taken for the host.
std::string HostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) {
        host = host.substr(at + 1);
    }
    if (!host.empty() && host.front() == '[') {
        return host.substr(1, host.find(']') - 1);
    }
    return host.substr(0, host.find(':'));
}

}  // namespace

bool HttpFetch::IsLoopbackUrl(const std::string& url) {
    const std::string host = HostOf(url);
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

HttpFetch::HttpFetch(HttpRequest request) : request_(std::move(request)) {
    static std::once_flag curlReady;
    // libcurl's global set-up has to come before any handle is made, and once serves every fetch
    // in the process.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Run(); });
}

HttpFetch::~HttpFetch() {
    // The flag must be set before the join, or the join would wait for the transfer to end by
    // itself.
    cancel_ = true;
    worker_.join();
}

std::optional<HttpResult> HttpFetch::Poll() {
    if (taken_ || !done_.load()) {
        return std::nullopt;
    }
    // Set on the first successful poll, so a caller that polls every frame handles the result
    // once.
    taken_ = true;
    return result_;
}

void HttpFetch::Run() {
    HttpResult result;
    const std::string& url = request_.url;
    const bool https = url.rfind("https://", 0) == 0;
    if (!https && !(url.rfind("http://", 0) == 0 && IsLoopbackUrl(url))) {
        result.error = "refused " + url + ": only https, or http to this machine";
        result_ = result;
        done_ = true;
        return;
    }
    Body body;
    body.limit = request_.maxBodyBytes;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which don't mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpRequest::MaxRedirects);
    // The exception for plain http covers the first URL only; a redirect to http fails even on
    // this machine.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, request_.caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connectSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.totalSeconds * 1000));
    // This stops a transfer whose announced length is too big; Write catches bodies that announce
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi, easy);

    int running = 1;
    CURLcode code = CURLE_OK;
    while (running > 0 && !cancel_) {
        curl_multi_perform(multi, &running);
        if (running > 0) {
            curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
        }
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
        }
    }
    // A transfer that ended before the flag was seen keeps its real outcome.
    if (cancel_ && running > 0) {
        result.error = "cancelled";
    } else if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the body is larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else {
        // A 404 also counts as ok, with its status and body.
        result.ok = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(body.text);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    result_ = std::move(result);
    // Set last: once Poll sees it, result_ is complete and the worker no longer touches it.
    done_ = true;
}

}  // namespace Mellop::Platform
