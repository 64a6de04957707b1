#pragma once
// Fetches the remote configuration once per run and keeps the configuration in force: the authored
// one (`gameConfig`) from the manager's waking until a fetched one replaces it, which raises
// OnDataReceived. The fetch runs on a worker thread (Platform::HttpFetch) and is polled once a
// frame, so it never delays start-up; destroying the manager cancels it. Without an address there
// is no fetch. Every failure keeps the configuration with one log line. One per run: a second copy
// destroys its object.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/HttpFetch.h"
#include "platform/SingleInstance.h"
#include "services/MellopConfig.h"

namespace Mellop::Core {

struct GameConfig {
    MellopConfig mellopConfig;
    // The maker's static file host ("https://host.example"); empty: there is no remote file.
    std::string host;
    std::string output;
    // Writes the wire text of `mellopConfig` into `output` (the file to upload) and checks that it
    // reads back.
    void MakeJson();
    // The address of the remote file on `host`; empty without a host.
    std::string FileUrl() const;
};

class GameConfigManager : public Platform::Component, public Platform::SingleInstance<GameConfigManager> {
public:
    static constexpr const char* FilePath = "data/mlop.json";

    static inline MellopConfig config;

    GameConfig gameConfig;
    // The address of the remote file; empty: no fetch.
    std::string url;
    std::string caFile;
    // The time limits of the fetch (tests shorten them).
    Platform::HttpRequest request;

    Platform::Event<> OnDataReceived;

    // Whether a fetch is still under way.
    bool fetching() const { return fetch_ != nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Applies a fetched answer as the fetch sequence does.
    void Receive(const Platform::HttpResult& result);

private:
    std::unique_ptr<Platform::HttpFetch> fetch_;
};

}  // namespace Mellop::Core
