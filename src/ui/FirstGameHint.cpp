#include "ui/FirstGameHint.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "persistence/PlayerSaveData.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"

namespace Mellop::Core {

void FirstGameHint::Awake() {
    if (label == nullptr || manager == nullptr) {
        throw std::logic_error("FirstGameHint needs its label and the round rules");
    }
    label->SetText(Platform::Localization::Get(HintTerm));
    Show(false);
    // The start request raises OnNewGame before the round's set-up counts its play; the one play
    // counted by then is the session's set-up at start-up, which every run makes.
    newGame_ = manager->OnNewGame.Add([this] { Show(save != nullptr && save->plays <= StartUpPlays); });
    catch_ = manager->OnCatch.Add([this] { Show(false); });
    gameOver_ = manager->OnGameOver.Add([this] { Show(false); });
    trackEnd_ = manager->OnTrackEnd.Add([this] { Show(false); });
}

void FirstGameHint::OnDestroy() {
    manager->OnNewGame.Remove(newGame_);
    manager->OnCatch.Remove(catch_);
    manager->OnGameOver.Remove(gameOver_);
    manager->OnTrackEnd.Remove(trackEnd_);
}

void FirstGameHint::Show(bool shown) {
    shown_ = shown;
    Platform::Transform* band = label->transform().parent();
    (band != nullptr ? band->gameObject() : label->gameObject()).SetActive(shown);
}

}  // namespace Mellop::Core
