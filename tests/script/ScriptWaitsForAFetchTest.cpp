// A script waits for the remote configuration with `until`: game time runs far faster than the
// wall clock, so while the fetch is under way the frames keep the wall clock's pace, and a server
// that answers after a second is waited for as long as the line says, at every frame rate.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "script/ProgramRun.h"

namespace {

using namespace Mellop::Tests;

// How long the test's server takes to answer.
constexpr std::chrono::milliseconds AnswerDelay{1000};

// A plain HTTP server on this machine whose remote configuration (event 1 on) comes after a delay.
class SlowServer {
public:
    SlowServer() {
        server_.Get("/data/mlop.json", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(AnswerDelay);
            res.set_content(R"({"a":1})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~SlowServer() {
        server_.stop();
        thread_.join();
    }
    SlowServer(const SlowServer&) = delete;
    SlowServer& operator=(const SlowServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/data/mlop.json"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

Outcome RunAgainst(const SlowServer& server, const std::string& script, TemporaryFolder& folder) {
    return RunProgram("--script '" + WriteScript(folder.path, script).string() + "' --remote-config '" +
                          server.Url() + "' --seed 4",
                      folder.path);
}

class ScriptWaitsForAFetch : public testing::TestWithParam<int> {};

TEST_P(ScriptWaitsForAFetch, UntilWaitsForASlowServerAsLongAsItSays) {
    TemporaryFolder folder;
    SlowServer server;
    const std::string script =
        "fps " + std::to_string(GetParam()) + "\nuntil eventID 1 30\nstate\nuntil screen Home 10\nquit\n";
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = RunAgainst(server, script, folder);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> states = run.States();
    ASSERT_EQ(states.size(), 1u) << run.out;
    EXPECT_EQ(states[0]["eventID"], 1);
    EXPECT_GE(took, AnswerDelay);
    // The game waited at the wall clock's pace, where 30 s of game time unpaced pass in a fraction
    // of a second: the start-up's few seconds of game time (unpaced: no fetch yet) and about
    // as long as the server took.
    const double waited = states[0]["time"].get<double>();
    EXPECT_GT(waited, 0.8) << run.out;
    EXPECT_LT(waited, 10.0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ScriptWaitsForAFetch, testing::Values(20, 60, 144));

}  // namespace
