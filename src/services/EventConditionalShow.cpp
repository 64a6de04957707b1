/*
 * Compares the event in force with its own at the start and on each received configuration, and
 * switches the child to match.
 */
#include "services/EventConditionalShow.h"

#include "platform/GameObject.h"
#include "services/GameConfigManager.h"

namespace Mellop::Core {

void EventConditionalShow::Start() {
    if (configManager != nullptr) {
        listener_ = configManager->OnDataReceived.Add([this] { OnDataReceived(); });
    }
    // The listener hears only later arrivals, so the configuration already in force needs this
    // check.
    OnDataReceived();
}

void EventConditionalShow::OnDestroy() {
    if (configManager != nullptr && listener_ != 0) {
        configManager->OnDataReceived.Remove(listener_);
    }
}

void EventConditionalShow::OnDataReceived() {
    if (childObject != nullptr) {
        childObject->SetActive(eventID == GameConfigManager::config.eventID);
    }
}

}  // namespace Mellop::Core
