#pragma once
// Shows `childObject` while the remote configuration's event is `eventID` and the player has not
// had the seasonal gift yet. Hidden until the progression store is ready; checked again whenever a
// fetched configuration arrives and each time the home screen shows, so a gift marker goes once
// the gift has been paid and the player is back home.
#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "services/MellopConfig.h"

namespace Mellop::Platform {
class GameObject;
}

namespace Mellop::Core {

class GameConfigManager;
class GameplayScreen;
class ProgressStore;

class EasterEventConditional : public Platform::Component {
public:
    std::int32_t eventID = SeasonalGiftEvent;
    Platform::GameObject* childObject = nullptr;
    // Wired when the scene is built. Without a store it never waits; without `receivedGift` the
    // gift counts as not received.
    const ProgressStore* progress = nullptr;
    std::function<bool()> receivedGift;
    GameConfigManager* configManager = nullptr;
    GameplayScreen* screens = nullptr;

    void OnDataReceived();
    void OnHomeScreenShow(bool isShowing);

    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence StartUpSequence();

    Platform::ListenerId dataListener_ = 0;
    Platform::ListenerId homeListener_ = 0;
};

}  // namespace Mellop::Core
