/*
 * Turns a press on a difficulty row into a stored choice and a short bounce. Awake subscribes to
 * the element's pointer event and OnDestroy drops that listener; until Refresh has supplied a
 * track, a press is ignored. An open difficulty is written to the store before the page is told to
 * highlight the song, while a locked one only reaches the page as a request for a hint.
 */
#include "pages/SongDifficultyButton.h"

#include <algorithm>
#include <stdexcept>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/EasingFunction.h"
#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "pages/SongsPageManager.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Core {

void SongDifficultyButton::Awake() {
    Platform::RectTransform* own = gameObject().rectTransform();
    if (rectToScale == nullptr) {
        rectToScale = own;
    }
    if (own == nullptr || progress == nullptr || page == nullptr) {
        throw std::logic_error("SongDifficultyButton needs a UI element, the store and the songs page");
    }
    downListener_ = own->OnPointerDown.Add([this](const Platform::PointerEventData&) { OnPointerDown(); });
}

void SongDifficultyButton::OnDestroy() {
    if (Platform::RectTransform* own = gameObject().rectTransform()) {
        own->OnPointerDown.Remove(downListener_);
    }
}

void SongDifficultyButton::Refresh(const TrackData& track, TrackDifficulty difficulty) {
    myTrack = &track;
    myDifficulty = difficulty;
}

void SongDifficultyButton::OnPointerDown() {
    if (myTrack == nullptr) {
        return;
    }
    const std::optional<DifficultyProgress> state =
        progress->DifficultyProgressOf(myTrack->assetName, myDifficulty);
    if (!state) {
        return;
    }
    if (!state->unlocked) {
        page->OnClosedDifficulty(myDifficulty);
        return;
    }
    progress->SetSelectedDifficultyForSong(myTrack->assetName, myDifficulty);
    if (sounds != nullptr) {
        AudioController::PlayClip(sounds->GetButtonDown());
    }
    StartSequence(ScaleUp());
    // The page returns early when this song is already highlighted, so switching difficulty inside
    // it does not restart the menu loop.
    page->OnSongButtonClick(*myTrack);
}

// Blends x and y only; z keeps whatever the element has now.
void SongDifficultyButton::SetScale(float t, Platform::Vector3 from, Platform::Vector3 to) {
    if (rectToScale == nullptr) {
        return;
    }
    Platform::Vector3 scale = rectToScale->localScale();
    scale.x = from.x + (to.x - from.x) * t;
    scale.y = from.y + (to.y - from.y) * t;
    rectToScale->SetLocalScale(scale);
}

Platform::Sequence SongDifficultyButton::ScaleUp() {
    const Platform::Vector3 endScale{startScale.x * scaleTo, startScale.y * scaleTo, startScale.z * scaleTo};
    // The elastic curve swings past 1, so the clamp holds the scale between the two ends, 1.0 and
    // 1.2 by default, even when the last frame carries e beyond duration.
    const auto curve = [this](float e) {
        return std::clamp(EasingFunction::EaseOutElastic(0.0f, 1.0f, e / duration), 0.0f, 1.0f);
    };
    float e = 0.0f;
    while (e < duration) {
        co_await Platform::NextFrame{};
        e += time().unscaledDeltaTime();
        SetScale(curve(e), startScale, endScale);
    }
    e = 0.0f;
    while (e < duration) {
        co_await Platform::NextFrame{};
        e += time().unscaledDeltaTime();
        SetScale(curve(e), endScale, startScale);
    }
    // Ends exactly at rest, z included.
    if (rectToScale != nullptr) {
        rectToScale->SetLocalScale(startScale);
    }
}

}  // namespace Mellop::Core
