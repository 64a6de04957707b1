/*
 * Switches a child object by the event in force and by whether the gift was received. The start-up
 * sequence hides the child, waits for the store, then registers its listeners and makes the first
 * check. Later configurations and returns to the home screen go through the same check in
 * OnDataReceived.
 */
#include "services/EasterEventConditional.h"

#include "core/ProgressStore.h"
#include "platform/GameObject.h"
#include "playfield/GameplayScreen.h"
#include "services/GameConfigManager.h"

namespace Mellop::Core {

void EasterEventConditional::Start() {
    StartSequence(StartUpSequence());
}

Platform::Sequence EasterEventConditional::StartUpSequence() {
    if (childObject != nullptr) {
        childObject->SetActive(false);
    }
    co_await Platform::NextFrame{};
    co_await Platform::WaitUntil{[this] { return progress == nullptr || progress->initiated(); }};
    if (configManager != nullptr) {
        dataListener_ = configManager->OnDataReceived.Add([this] { OnDataReceived(); });
    }
    OnDataReceived();
    if (screens != nullptr) {
        homeListener_ =
            screens->HomeScreenShown().Add([this](bool isShowing) { OnHomeScreenShow(isShowing); });
    }
}

void EasterEventConditional::OnDestroy() {
    // Either identifier is still 0 if the object goes while the start-up sequence is waiting.
    if (configManager != nullptr && dataListener_ != 0) {
        configManager->OnDataReceived.Remove(dataListener_);
    }
    if (screens != nullptr && homeListener_ != 0) {
        screens->HomeScreenShown().Remove(homeListener_);
    }
}

void EasterEventConditional::OnDataReceived() {
    if (childObject == nullptr) {
        return;
    }
    // An empty function is tested before the call, since calling an empty std::function throws.
    const bool received = receivedGift && receivedGift();
    childObject->SetActive(!received && eventID == GameConfigManager::config.eventID);
}

void EasterEventConditional::OnHomeScreenShow(bool isShowing) {
    // Only the showing of the home screen triggers a check; its hiding changes nothing.
    if (isShowing) {
        OnDataReceived();
    }
}

}  // namespace Mellop::Core
