/*
 * Performs one GET with libcurl's multi interface on a worker thread that the constructor starts.
 * Run checks the written address, sets up the transfer, drives it in short waits so that a cancel
 * is noticed, and turns the outcome into a result. The plain http rule is applied twice: to the
 * address as written, before a transfer exists, and in OpenSocket to the address a connection
 * would really go to. The worker fills result_ and then sets done_, which Poll reads before it
 * touches the result.
 */
#include "platform/HttpFetch.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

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

// Returning fewer bytes than were offered makes libcurl end the transfer with an error, so the 0
// stops an oversized body; tooLarge lets Run tell that from other failures. A body of exactly
// limit bytes still passes.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body.text.size() + n > body.limit) {
        body.tooLarge = true;
        return 0;
    }
    body.text.append(data, n);
    return n;
}

constexpr const char* PlainHttp = "http://";

// What the connection guard needs: the transfer (to see which hop is connecting) and whether it
// turned an address away.
struct Guard {
    CURL* easy = nullptr;
    std::string refusedAddress;
};

// 127.0.0.0/8 and ::1, the machine's own addresses.
bool IsLoopbackAddress(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    if (address.sa_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        return IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr) != 0;
    }
    return false;
}

std::string AddressText(const sockaddr& address) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        address.sa_family == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    return inet_ntop(address.sa_family, raw, text, sizeof text) != nullptr ? text : "an unknown address";
}

// libcurl asks here for every socket it connects: a plain http hop gets one only for a loopback
// address, so the rule holds for the address the name resolved to, not only for the name. A
// refused address gets no socket and so no connection.
curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto& guard = *static_cast<Guard*>(user);
    const char* hop = nullptr;
    curl_easy_getinfo(guard.easy, CURLINFO_EFFECTIVE_URL, &hop);
    // A hop whose address cannot be read counts as plain, so it falls under the stricter rule.
    const bool plain = hop == nullptr || std::string(hop).rfind(PlainHttp, 0) == 0;
    if (plain && !IsLoopbackAddress(address->addr)) {
        guard.refusedAddress = AddressText(address->addr);
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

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
    // Only a written address counts, not a name that starts like one (127.0.0.1.example.com).
    const std::string host = HostOf(url);
    // Accepted by name alone here; OpenSocket still checks the address that the name resolves to.
    if (host == "localhost") {
        return true;
    }
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        // inet_pton fills in only the address bytes, and IsLoopbackAddress chooses its test by the
        // family.
        v4.sin_family = AF_INET;
        return IsLoopbackAddress(reinterpret_cast<const sockaddr&>(v4));
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        return IsLoopbackAddress(reinterpret_cast<const sockaddr&>(v6));
    }
    return false;
}

HttpFetch::HttpFetch(HttpRequest request) : request_(std::move(request)) {
    static std::once_flag curlReady;
    // libcurl's global setup runs once for the whole process, before the first worker can use the
    // library; concurrent constructors wait for it here.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Run(); });
}

HttpFetch::~HttpFetch() {
    // The flag must be set before the join, or the join would last until the transfer ended by
    // itself. A quiet worker wakes to see it within about PollMilliseconds.
    cancel_ = true;
    worker_.join();
}

std::optional<HttpResult> HttpFetch::Poll() {
    // done_ is tested before result_ is read, since until then the worker may still be writing it.
    // taken_ needs no atomic as long as one thread does the polling.
    if (taken_ || !done_.load()) {
        return std::nullopt;
    }
    taken_ = true;
    return result_;
}

void HttpFetch::Run() {
    HttpResult result;
    const std::string& url = request_.url;
    const bool https = url.rfind("https://", 0) == 0;
    const std::string refused = "refused " + url + ": only https, or http to this machine";
    if (!https && !(url.rfind(PlainHttp, 0) == 0 && IsLoopbackUrl(url))) {
        result.error = refused;
        result_ = result;
        done_ = true;
        return;
    }
    Body body;
    body.limit = request_.maxBodyBytes;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    Guard guard;
    guard.easy = easy;
    curl_slist* resolve = nullptr;
    for (const std::string& entry : request_.resolve) {
        resolve = curl_slist_append(resolve, entry.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // libcurl keeps the pointer to this list instead of copying it, so the list is freed only
    // after the handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &guard);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process from
    // a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpRequest::MaxRedirects);
    // The first hop may be http, but a redirect may not, not even one to a loopback address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, request_.caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connectSeconds * 1000));
    // Seconds become whole milliseconds, 10.0 giving 10000. A value under 0.001 is cut to 0, which
    // libcurl takes as no limit on the total time.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.totalSeconds * 1000));
    // Lets libcurl refuse a body whose announced length is too large before reading it; Write
    // catches one that comes without a length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi, easy);

    // Starts at 1 so that the loop is entered; curl_multi_perform then sets it to 0 once the
    // transfer has ended.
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
    // The order of these cases matters. A cancelled transfer has left no final message, so code is
    // still CURLE_OK and would pass for success. A refused address counts only if the transfer
    // failed, because a name can have several addresses and a later one may have connected.
    if (cancel_ && running > 0) {
        result.error = "cancelled";
    } else if (!guard.refusedAddress.empty() && code != CURLE_OK) {
        result.error = refused + " (it is at " + guard.refusedAddress + ")";
    } else if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the body is larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else {
        result.ok = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(body.text);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(resolve);
    // The result is complete before done_ is set; the other way round, Poll could read it half
    // written.
    result_ = std::move(result);
    done_ = true;
}

}  // namespace Mellop::Platform
