/*
 * Keeps the game's configuration in a static that other components read directly, and replaces it
 * when a download succeeds. Awake installs the authored values, Start begins the fetch, Update
 * polls it and Receive checks the answer before swapping it in. GameConfig is the authoring side
 * and produces the text to upload.
 */
#include "services/GameConfigManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/MellopConfigSecret.h"

namespace Mellop::Core {

void GameConfig::MakeJson() {
    output = MellopConfigSecret(mellopConfig).ToJson();
    std::string why;
    const auto back = MellopConfigSecret::Parse(output, why);
    // A frequency of -1 in the log means the text did not read back; `output` keeps it all the
    // same.
    Platform::Log::Info("interstitialFrequency " +
                        std::to_string(back ? MellopConfig(*back).interstitialFrequency : -1));
}

std::string GameConfig::FileUrl() const {
    if (host.empty()) {
        return {};
    }
    // A host with or without a final slash gives the same address: "cfg" and "cfg/" both become
    // "cfg/data/mlop.json".
    return host.back() == '/' ? host + GameConfigManager::FilePath : host + "/" + GameConfigManager::FilePath;
}

void GameConfigManager::Awake() {
    if (!RegisterInstance(this)) {
        gameObject().scene().Destroy(gameObject());
        // Returning here keeps a second copy from overwriting a configuration that was already
        // fetched.
        return;
    }
    config = gameConfig.mellopConfig;
}

void GameConfigManager::Start() {
    if (instance() != this || url.empty()) {
        return;
    }
    // The address and certificate file replace those in `request`, while its time limits stay as
    // set.
    request.url = url;
    request.caFile = caFile;
    fetch_ = std::make_unique<Platform::HttpFetch>(request);
}

void GameConfigManager::Update() {
    if (fetch_ == nullptr) {
        return;
    }
    if (std::optional<Platform::HttpResult> result = fetch_->Poll()) {
        // Released before Receive, so listeners of OnDataReceived already see fetching() as false.
        fetch_.reset();
        Receive(*result);
    }
}

void GameConfigManager::OnDestroy() {
    if (fetch_ != nullptr) {
        Platform::Log::Info("Remote configuration: fetch cancelled");
        fetch_.reset();
    }
}

void GameConfigManager::Receive(const Platform::HttpResult& result) {
    if (!result.ok) {
        Platform::Log::Error("---------------- ERROR ---------------- " + result.error);
        return;
    }
    if (result.status < 200 || result.status >= 300) {
        Platform::Log::Error("---------------- ERROR ---------------- HTTP status " +
                             std::to_string(result.status));
        return;
    }
    std::string why;
    const std::optional<MellopConfigSecret> wire = MellopConfigSecret::Parse(result.body, why);
    if (!wire) {
        Platform::Log::Error("---------------- NO DATA ---------------- " + why);
        return;
    }
    // Replaced before the event is raised, because listeners read the static `config` rather than
    // an argument.
    config = MellopConfig(*wire);
    Platform::Log::Info("Remote configuration: event " + std::to_string(config.eventID));
    OnDataReceived.Raise();
}

}  // namespace Mellop::Core
