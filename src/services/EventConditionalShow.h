#pragma once
// Shows `childObject` exactly while the remote configuration's event is `eventID`: checked when it
// first becomes active and again whenever a fetched configuration arrives.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class GameObject;
}

namespace Mellop::Core {

class GameConfigManager;

class EventConditionalShow : public Platform::Component {
public:
    std::int32_t eventID = 0;
    Platform::GameObject* childObject = nullptr;
    // Wired when the scene is built; none: only the configuration at start counts.
    GameConfigManager* configManager = nullptr;

    void OnDataReceived();

    void Start() override;
    void OnDestroy() override;

private:
    Platform::ListenerId listener_ = 0;
};

}  // namespace Mellop::Core
