/*
 * Turns a touch on the button's image into the start of a song. The image's raycast flag is the
 * button's whole state: Press tests it first and clears it last, and Activate sets it again. The
 * refusals in Press come before the music is touched, so a press that answers false has started
 * nothing and left the flag as it was.
 */
#include "ui/LetsGoButton.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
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
    if (!pressable()) {
        return false;
    }
    // A song with a broken clip is refused here, before the screen changes: the player stays where
    // they are, free to pick another song.
    if (const std::optional<std::string> refusal = music->StartRefusal()) {
        Platform::Log::Error(*refusal);
        return false;
    }
    if (!ui->RequestScene(UIScene::Gameplay)) {
        return false;
    }
    // Done only once the screen request is taken, so a refused press leaves the last song playing.
    if (endsLastGame) {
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
