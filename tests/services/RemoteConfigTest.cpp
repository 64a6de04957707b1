// The remote configuration against a real HTTPS server on this machine, with a certificate made for
// the test: a good answer switches the event on, every bad answer keeps the authored configuration
// with one log line. Plain http goes to this machine's own addresses only, checked on the address
// connected to.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/HttpFetch.h"
#include "platform/Log.h"
#include "services/GameConfigManager.h"
#include "services/MellopConfigSecret.h"

namespace Mellop::Core {
namespace {

namespace fs = std::filesystem;

// These tests run the fetch and the configuration manager over real loopback sockets. TestServer
// gives HTTPS answers by route, PlainServer speaks plain HTTP, and SilentListener shows whether a
// connection was made at all. Fetch polls Platform::HttpFetch to its result, which a test then
// checks directly or hands to GameConfigManager::Receive. GameConfigManager::config is static and
// so shared between tests: those that receive into it set their own values first and put a default
// MellopConfig back at the end.
class TestServer {
public:
    TestServer() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("mellop-remote-" + std::to_string(rd()));
        fs::create_directories(dir_);
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (dir_ / "key.pem").string() + "' -out '" + cert().string() + "' >/dev/null 2>&1";
        // A constructor cannot use the ASSERT_ macros, so an exception is what stops the test.
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("openssl could not make the test certificate");
        }
        // Created only now because the server loads both files on construction, and they have just
        // been written.
        server_ = std::make_unique<httplib::SSLServer>(cert().string().c_str(),
                                                       (dir_ / "key.pem").string().c_str());
        auto& s = *server_;
        s.Get("/ok", [](const auto&, auto& res) { res.set_content(R"({"a":1})", "application/json"); });
        s.Get("/notjson", [](const auto&, auto& res) { res.set_content("{\"a\":", "application/json"); });
        s.Get("/nul", [](const auto&, auto& res) {
            // The length is given because a string built from the bare literal would end at the
            // NUL: 7 bytes of object, the NUL and 4 of junk make 12.
            res.set_content(std::string("{\"a\":1}\0junk", 12), "application/json");
        });
        s.Get("/array", [](const auto&, auto& res) { res.set_content("[1]", "application/json"); });
        s.Get("/string", [](const auto&, auto& res) { res.set_content(R"({"a":"1"})", "application/json"); });
        s.Get("/float", [](const auto&, auto& res) { res.set_content(R"({"a":1e20})", "application/json"); });
        // 4294967296 is 2 to the 32nd, so cutting it to 32 bits would give a harmless-looking 0
        // instead of an error.
        s.Get("/wide",
              [](const auto&, auto& res) { res.set_content(R"({"a":4294967296})", "application/json"); });
        s.Get("/html",
              [](const auto&, auto& res) { res.set_content("<html><body>hi</body></html>", "text/html"); });
        s.Get("/huge", [](const auto&, auto& res) {
            res.set_content(std::string(10 << 20, ' '), "application/json");
        });
        // Sends one space a second without ever finishing, so the connection is never idle for
        // long and yet never completes. Returning the result of write ends the provider once the
        // client has gone.
        s.Get("/drip", [](const auto&, auto& res) {
            res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                return sink.write(" ", 1);
            });
        });
        // The handler captures this and reads port_ when a request comes; at registration it is
        // still 0. The target is the same port, under plain http.
        s.Get("/redirect", [this](const auto&, auto& res) {
            res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/ok");
        });
        // The port is bound before the thread starts, so Url() is right as soon as the constructor
        // returns.
        port_ = s.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    ~TestServer() {
        // The order matters: listen_after_bind returns only after stop(), so joining first would
        // wait forever.
        server_->stop();
        thread_.join();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The certificate is self-signed, so this one file is both what the server presents and what a
    // client passes as caFile to trust it.
    fs::path cert() const { return dir_ / "cert.pem"; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    fs::path dir_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// Blocks until the fetch has a result, looking every 5 ms. It has no time limit of its own and
// relies on those of the request to end.
Platform::HttpResult Fetch(Platform::HttpRequest request) {
    Platform::HttpFetch fetch(std::move(request));
    for (;;) {
        if (auto result = fetch.Poll()) {
            return *result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A port on this machine that nothing listens on: bound for a moment, then let go.
int RefusingPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the system pick a free one; getsockname below tells which. As
    // listen() is never called, a connection there is refused.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(GameConfigManager, AGoodAnswerSwitchesEventOneOnAndEveryBadOneKeepsTheAuthoredConfiguration) {
    TestServer server;
    MellopConfig authored;
    // 7 differs from the 1 that a good answer brings, so a configuration changed by mistake is
    // noticed.
    authored.eventID = 7;
    struct Case {
        const char* what;
        std::string url;
        bool trust = true;
    };
    // The untrusted case asks for the same /ok that succeeds after the loop, so the certificate is
    // the only reason for it to fail. /missing has no handler, which makes the server answer 404.
    const std::vector<Case> cases = {
        {"not JSON", server.Url("/notjson")},
        {"an object followed by a NUL and junk", server.Url("/nul")},
        {"an array", server.Url("/array")},
        {"a string for a number", server.Url("/string")},
        {"a number of no integer", server.Url("/float")},
        {"a value outside 32 bits", server.Url("/wide")},
        {"HTML with status 200", server.Url("/html")},
        {"404", server.Url("/missing")},
        {"a 10 MB body", server.Url("/huge")},
        {"a byte a second", server.Url("/drip")},
        {"a refused connection", "https://127.0.0.1:" + std::to_string(RefusingPort()) + "/ok"},
        {"an untrusted certificate", server.Url("/ok"), false},
        {"a redirect to plain http", server.Url("/redirect")},
        {"plain http to another machine", "http://example.invalid/data/mlop.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfigManager manager;
        GameConfigManager::config = authored;
        int received = 0;
        manager.OnDataReceived.Add([&] { ++received; });
        Platform::HttpRequest request;
        request.url = c.url;
        request.caFile = c.trust ? server.cert().string() : "";
        // Bounds the whole transfer. With /drip a byte still arrives every second, so a limit on
        // silence alone might never end it.
        request.totalSeconds = 1.5;
        Platform::LogCapture log;
        // The fetch itself runs while the log is captured, so a line from it would count against
        // the single one allowed.
        manager.Receive(Fetch(request));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_EQ(received, 0);
        EXPECT_EQ(GameConfigManager::config.eventID, 7);
    }

    GameConfigManager manager;
    GameConfigManager::config = authored;
    int received = 0;
    manager.OnDataReceived.Add([&] { ++received; });
    Platform::HttpRequest request;
    request.url = server.Url("/ok");
    request.caFile = server.cert().string();
    manager.Receive(Fetch(request));
    EXPECT_EQ(received, 1);
    EXPECT_EQ(GameConfigManager::config.eventID, 1);
    // The answer holds only "a"; the keys it lacks read as zero, and these two fields follow them.
    EXPECT_EQ(GameConfigManager::config.minPlaysToSeeAd, 0);
    EXPECT_EQ(GameConfigManager::config.interstitialFrequency, 0);
    // The configuration is static, so without this the next test would start from the values
    // received here.
    GameConfigManager::config = MellopConfig();
}

TEST(GameConfigManager, AnythingButWhitespaceAfterTheObjectIsNotJson) {
    using namespace std::string_literals;
    MellopConfig authored;
    authored.eventID = 7;
    // The s suffix keeps the length of each literal, NULs included; as plain C strings the first
    // three would lose what follows the object and look valid.
    for (const std::string& body : {"{\"a\":1}\0junk"s, "{\"a\":1}\0"s, "{\"a\":1} \0 "s, "{\"a\":1} x"s,
                                    "{\"a\":1}{\"a\":2}"s, "{\"a\":1}]"s, "{\"a\":1}<html>"s}) {
        // PrintToString escapes the NUL, so the trace shows the whole body.
        SCOPED_TRACE(testing::PrintToString(body));
        GameConfigManager manager;
        GameConfigManager::config = authored;
        Platform::LogCapture log;
        // Built by hand as a successful answer with status 200, so the body alone can be the
        // reason to refuse it.
        manager.Receive(Platform::HttpResult{true, 200, body, ""});
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("not JSON"), 1);
        EXPECT_EQ(GameConfigManager::config.eventID, 7);
    }
    GameConfigManager manager;
    // The counterpart to the loop: whitespace on both sides is accepted, and eventID goes from the
    // 7 left there to 1.
    manager.Receive(Platform::HttpResult{true, 200, "\t{\"a\":1} \r\n", ""});
    EXPECT_EQ(GameConfigManager::config.eventID, 1);
    GameConfigManager::config = MellopConfig();
}

// A plain HTTP server on one loopback address; no port when the machine lacks that address.
class PlainServer {
public:
    explicit PlainServer(const std::string& address) {
        server_.Get("/ok", [](const auto&, auto& res) { res.set_content(R"({"a":1})", "application/json"); });
        port_ = server_.bind_to_any_port(address);
        // A failed bind leaves no positive port; no thread is started then, and the destructor
        // finds nothing to join.
        if (port_ > 0) {
            thread_ = std::thread([this] { server_.listen_after_bind(); });
            while (!server_.is_running()) {  // stop() before listening would leave the thread running
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    ~PlainServer() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

// A port on 127.0.0.1 that listens and never answers: a connection made to it waits in its queue.
class SilentListener {
public:
    SilentListener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        // The system completes connections to a listening socket without accept(), so a client
        // that tries leaves a trace in this queue.
        listen(fd_, 8);
        // Makes accept() in Connected() return at once when nobody has connected, instead of
        // blocking the test.
        fcntl(fd_, F_SETFL, O_NONBLOCK);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }
    // A copy would close the same descriptor a second time.
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }
    // Takes one waiting connection out of the queue and closes it, so a second call reports only a
    // further one.
    bool Connected() const {
        const int connection = accept(fd_, nullptr, nullptr);
        if (connection < 0) {
            return false;
        }
        close(connection);
        return true;
    }

private:
    int fd_;
    int port_ = 0;
};

TEST(HttpFetch, PlainHttpElsewhereIsRefusedBeforeAnyConnection) {
    SilentListener listener;
    const std::string port = std::to_string(listener.port());
    struct Case {
        const char* what;
        std::string url;
        std::string resolve;  // where the name leads
    };
    // 192.0.2.1 is a documentation address, never this machine's.
    const std::vector<Case> cases = {
        {"a name that starts like a loopback address", "http://127.0.0.1.example.com:" + port + "/ok",
         "127.0.0.1.example.com:" + port + ":127.0.0.1"},
        {"a name that starts with 127.", "http://127.example.com:" + port + "/ok",
         "127.example.com:" + port + ":127.0.0.1"},
        {"localhost led away from this machine", "http://localhost:" + port + "/ok",
         "localhost:" + port + ":192.0.2.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::HttpRequest request;
        request.url = c.url;
        request.resolve = {c.resolve};
        // Kept short so that a fetch that did try the unreachable address would fail the test soon
        // rather than hang it.
        request.connectSeconds = 1.0;
        request.totalSeconds = 1.5;
        const Platform::HttpResult result = Fetch(request);
        EXPECT_FALSE(result.ok);
        // rfind with position 0 is a prefix test: the error has to begin with the refusal and the
        // full URL.
        EXPECT_EQ(result.error.rfind("refused " + c.url, 0), 0u) << result.error;
        EXPECT_FALSE(listener.Connected());
    }
}

// bind is the address the server listens on and host is how the URL writes it. They differ for
// localhost and for IPv6, whose colons need brackets to stand apart from the port.
struct LoopbackCase {
    const char* bind;
    const char* host;
};

class PlainHttpToLoopback : public testing::TestWithParam<LoopbackCase> {};

TEST_P(PlainHttpToLoopback, StillFetches) {
    const PlainServer server(GetParam().bind);
    if (server.port() <= 0) {
        GTEST_SKIP() << "this machine has no " << GetParam().bind << " to listen on";
    }
    Platform::HttpRequest request;
    request.url = std::string("http://") + GetParam().host + ":" + std::to_string(server.port()) + "/ok";
    const Platform::HttpResult result = Fetch(request);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"a":1})");
}

INSTANTIATE_TEST_SUITE_P(HttpFetch, PlainHttpToLoopback,
                         testing::Values(LoopbackCase{"127.0.0.1", "localhost"},
                                         LoopbackCase{"127.0.0.2", "127.0.0.2"},
                                         LoopbackCase{"::1", "[::1]"}));

TEST(HttpFetch, DestroyingAStalledFetchCancelsItAtOnce) {
    TestServer server;
    Platform::HttpRequest request;
    request.url = server.Url("/drip");
    request.caFile = server.cert().string();
    auto fetch = std::make_unique<Platform::HttpFetch>(request);
    // Long enough for the fetch to get under way and far too short for it to end, since /drip
    // waits a second before its first byte.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fetch->Poll().has_value());
    fetch.reset();  // joins; a fetch that waited for its 10 s would hold the test here
}

TEST(MellopConfigSecret, MissingKeysReadZeroAndOthersAreIgnored) {
    std::string why;
    // The unknown key "x" may hold a string, while a string under a known key is refused. The
    // value of "a" is the largest 32-bit integer and must still fit.
    const auto wire = MellopConfigSecret::Parse(R"({"c":-2,"x":"y","a":2147483647})", why);
    ASSERT_TRUE(wire.has_value());
    EXPECT_EQ(wire->a, 2147483647);
    EXPECT_EQ(wire->b, 0);
    EXPECT_EQ(wire->c, -2);
    // -2147483649 is one below the smallest 32-bit integer, and true must not pass as the number
    // 1.
    for (const char* bad : {"", "1", "null", R"({"a":-2147483649})", R"({"b":true})"}) {
        EXPECT_FALSE(MellopConfigSecret::Parse(bad, why).has_value()) << bad;
    }
    GameConfig config;
    config.mellopConfig.eventID = 2;
    config.MakeJson();
    // Reads back what MakeJson wrote, so writer and parser must agree that eventID travels under
    // "a".
    EXPECT_EQ(MellopConfigSecret::Parse(config.output, why)->a, 2);
}

TEST(GameConfig, TheRemoteFileLivesOnTheHostAndThereIsNoneWithoutOne) {
    // A host with or without its final slash gives the same URL, and an empty host gives an empty
    // one instead of a bare path.
    for (const auto& [host, url] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"https://files.example", "https://files.example/data/mlop.json"},
             {"https://files.example/", "https://files.example/data/mlop.json"}}) {
        GameConfig config;
        config.host = host;
        EXPECT_EQ(config.FileUrl(), url) << host;
    }
}

}  // namespace
}  // namespace Mellop::Core
