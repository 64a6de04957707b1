/*
 * Draws one star from a rating and animates its bounce. SetStatus picks between full, partly
 * filled and empty, while the pops run as sequences that touch only the scale of the full picture,
 * so state and bounce do not disturb each other.
 */
#include "results/EndScreenStar.h"

#include <cmath>
#include <string>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"

namespace Mellop::Core {

void EndScreenStar::SetStatus(int i, float r, int next, bool showNext, bool starPop) {
    if (starPop) {
        // Star numbers start at 1 and the sounds at 0, so star 3 plays entry 2; a star without an
        // entry pops silently.
        if (sounds != nullptr && i >= 1 && i <= static_cast<int>(sounds->flipCatches.size())) {
            AudioController::PlayClip(sounds->flipCatches[static_cast<std::size_t>(i - 1)]);
        }
        DoStarPop();
    }
    if (r >= static_cast<float>(StarCount) || r >= static_cast<float>(i)) {
        SetOn();
        return;
    }
    fullStar->gameObject().SetActive(false);
    // The star being earned is the one a fractional rating reaches into; a whole rating reaches
    // into none, so no star shows a target then.
    if (i == static_cast<int>(std::ceil(r))) {
        // For a rating of 3.4, star 4 gets 3.4 + 1 - 4 = 0.4 of its mask filled.
        const float part = r + 1.0f - static_cast<float>(i);
        Platform::Log::Info("percent: " + std::to_string(part));
        maskFill->SetFillAmount(part);
        scoreTarget->gameObject().SetActive(showNext);
        scoreTarget->SetText(Platform::NumberFormat::N0(next));
    } else {
        maskFill->SetFillAmount(0.0f);
        scoreTarget->gameObject().SetActive(false);
    }
}

// Leaves the mask as it was, so fill() on a full star still returns the last value set.
void EndScreenStar::SetOn() {
    fullStar->gameObject().SetActive(true);
    scoreTarget->gameObject().SetActive(false);
}

void EndScreenStar::DoStarPop() {
    StartSequence(StarPop());
}

void EndScreenStar::Dance(int myRating, int rating) {
    if (rating >= myRating) {
        StartSequence(DanceSequence(static_cast<float>(myRating) * 0.1f));
    }
}

Platform::Sequence EndScreenStar::DanceSequence(float delay) {
    co_await Platform::WaitForSeconds{delay};
    StartSequence(StarPop());
}

Platform::Sequence EndScreenStar::StarPop() {
    float elapsed = 0.0f;
    // Skips the starting frame, so its time does not count towards the pop.
    co_await Platform::NextFrame{};
    while (true) {
        elapsed += time().deltaTime();
        if (elapsed >= PopDuration) {
            break;
        }
        const float c = popCurve.empty() ? 1.0f : popCurve.Evaluate(elapsed / PopDuration);
        // Scales the curve's distance from 1: a value of 1.1 becomes 0.1 x 6 + 1 = 1.6. Without a
        // curve the scale stays 1.
        const float s = (c - 1.0f) * PopGain + 1.0f;
        fullStarRect->SetLocalScale({s, s, 1.0f});
        co_await Platform::NextFrame{};
    }
    // The loop ends before drawing its last step, so the resting size is set here.
    fullStarRect->SetLocalScale({1.0f, 1.0f, 1.0f});
}

bool EndScreenStar::full() const {
    return fullStar->gameObject().activeSelf();
}
float EndScreenStar::fill() const {
    return maskFill->fillAmount();
}
std::string EndScreenStar::target() const {
    return scoreTarget->gameObject().activeSelf() ? scoreTarget->text() : std::string();
}

}  // namespace Mellop::Core
