/*
 * Turns a touch on the image into a game start, with the image's raycast target as the only record
 * of whether the button is pressable.
 */
#include "ui/LetsGoButton.h"

#include <stdexcept>

#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void LetsGoButton::Awake() {
    if (myImage == nullptr || ui == nullptr || music == nullptr) {
        throw std::logic_error("LetsGoButton needs its image, the screen controller and the music wired");
    }
    downListener_ =
        myImage->rectTransform().OnPointerDown.Add([this](const Platform::PointerEventData&) { Press(); });
}

void LetsGoButton::OnDestroy() {
    if (myImage != nullptr) {
        myImage->rectTransform().OnPointerDown.Remove(downListener_);
    }
}

bool LetsGoButton::Press() {
    // The order matters: an unpressable button returns before it asks for any screen.
    if (!pressable() || !ui->RequestScene(UIScene::Gameplay)) {
        return false;
    }
    if (endsLastGame) {
        // Must come before StartGame, or it would end the game just started.
        music->OnGameOver();
    }
    music->StartGame();
    myImage->SetRaycastTarget(false);
    return true;
}

void LetsGoButton::Activate() {
    myImage->SetRaycastTarget(true);
}

bool LetsGoButton::pressable() const {
    return myImage->raycastTarget();
}

}  // namespace Mellop::Core
