/*
 * Drives the badge from session and manager events. Awake hides the icon and wording and
 * subscribes; a new game and a level change both lead to OnNewRound, which shows them again.
 * hasLostPerfect lets one drop per round start the loss, until OnNewRound clears it.
 */
#include "hud/PerfectDisplay.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "hud/ScalePop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void PerfectDisplay::Awake() {
    if (scalePopRect == nullptr || perfectIcon == nullptr || perfectText == nullptr || session == nullptr ||
        manager == nullptr) {
        throw std::logic_error("PerfectDisplay needs its element, icon, text, session and manager");
    }
    if (scalePopCurve.empty()) {
        scalePopCurve = ScalePop::DefaultCurve();
    }
    if (scalePopCurveMaster.empty()) {
        scalePopCurveMaster = ScalePop::DefaultCurve();
    }
    Wording().SetActive(false);
    perfectIcon->gameObject().SetActive(false);
    // Read before a listener can start a pop, so the pops are given the resting scale and not one
    // caught in mid-bounce.
    const Platform::Vector3 scale = scalePopRect->localScale();
    initScale = {scale.x, scale.y};
    dropListener_ = session->OnDrop.Add([this] { OnDrop(); });
    scoreListener_ = session->OnScoreChange.Add([this] { OnScoreChange(); });
    gameListener_ = manager->OnNewGame.Add([this] { OnNewRound(); });
    levelListener_ = session->OnLevelChange.Add([this] { OnNewRound(); });
}

void PerfectDisplay::OnDestroy() {
    // The listeners capture this, so they must not outlast it. The session and manager still have
    // to exist here.
    session->OnDrop.Remove(dropListener_);
    session->OnScoreChange.Remove(scoreListener_);
    manager->OnNewGame.Remove(gameListener_);
    session->OnLevelChange.Remove(levelListener_);
}

Platform::GameObject& PerfectDisplay::Wording() const {
    return textPlate != nullptr ? *textPlate : perfectText->gameObject();
}

bool PerfectDisplay::textShown() const {
    return Wording().activeSelf();
}
bool PerfectDisplay::iconShown() const {
    return perfectIcon->gameObject().activeSelf();
}

void PerfectDisplay::OnNewRound() {
    perfectIcon->gameObject().SetActive(true);
    hasLostPerfect = false;
    // Chosen once per round: a later change of perfectSong shows at the next one.
    perfectIcon->sprite = session->perfectSong ? perfectSongSprite : perfectRoundSprite;
    StartSequence(TextSequence());
}

void PerfectDisplay::OnScoreChange() {
    StartSequence(ScalePop::Run(*scalePopRect, initScale, scalePopCurveMaster, scalePopDuration, time()));
}

void PerfectDisplay::OnDrop() {
    if (hasLostPerfect) {
        return;
    }
    // Set before the sequence starts, so a second drop during the pop does not start another.
    hasLostPerfect = true;
    StartSequence(LossSequence());
}

Platform::Sequence PerfectDisplay::TextSequence() {
    Wording().SetActive(true);
    co_await Platform::WaitForSeconds{TextTime};
    Wording().SetActive(false);
}

Platform::Sequence PerfectDisplay::LossSequence() {
    // Waiting for the pop keeps the icon visible through its bounce; hiding it first would leave
    // nothing to see.
    co_await ScalePop::Run(*scalePopRect, initScale, scalePopCurve, scalePopDuration, time());
    perfectIcon->gameObject().SetActive(false);
}

}  // namespace Mellop::Core
