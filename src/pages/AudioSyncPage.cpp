/*
 * Runs a latency calibration from one number, the whole-millisecond setting being edited. Opening
 * loads that number from the store and starts the clip from its first sample; closing writes it
 * back. In between, each frame turns the voice's play position plus the latency in force into a
 * beat, which drives the labels, the flash and the falling catchable together. Taps take a
 * separate path: they are measured on the unshifted position and touch the setting only when the
 * player accepts the result. While the page is closed or has no clip rate, frames and presses do
 * nothing.
 */
#include "pages/AudioSyncPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "core/LatencyBound.h"
#include "persistence/DeviceLatencies.h"
#include "platform/DeviceIdentity.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Mellop::Core {
namespace {

// Terms that hold only {0} leave `second` at its default.
std::string Filled(std::string text, int first, int second = 0) {
    using Platform::Localization;
    return Localization::Filled(Localization::Filled(std::move(text), "{0}", std::to_string(first)), "{1}",
                                std::to_string(second));
}

}  // namespace

// The voice exists from construction on, so the other methods use it without a null check.
AudioSyncPage::AudioSyncPage(Platform::AudioMixer& mixer) : audioSource_(mixer.CreateVoice()) {}

void AudioSyncPage::Awake() {
    audioSource_->SetLoop(true);
    if (beatImage != nullptr) {
        beatImage->SetActive(false);
    }
}

std::string AudioSyncPage::LatencyText(int ms) {
    return std::string(ms >= 0 ? "+ " : "- ") + " " + std::to_string(std::abs(ms)) + "ms";
}

// Without an output the reported latency counts as zero and the setting applies as it stands.
int AudioSyncPage::latencyInForceMs() const {
    const double heardAfter = output != nullptr ? output->OutputLatency() : 0.0;
    return LatencyInForceMs(static_cast<float>(latencyCompensation) / 1000.0f, heardAfter);
}

std::optional<int> AudioSyncPage::offeredLatencyMs() const {
    const std::optional<TapTest::Result> result = tapTest_.result();
    if (!result || !result->accepted()) {
        return std::nullopt;
    }
    const double heardAfter = output != nullptr ? output->OutputLatency() : 0.0;
    // With 40 ms reported and taps a median of 120 ms late, the offer is 40 - 120 = -80. Once
    // taken, the latency in force is -80 - 40 = -120, which moves the visuals back by exactly the
    // measured lateness.
    return BoundedMs(WholeMilliseconds(heardAfter) - result->medianMs);
}

bool AudioSyncPage::achievementWaiting() const {
    return IsRunning(achievementWait_);
}

void AudioSyncPage::OpenPage() {
    latencyCompensation =
        progress != nullptr ? BoundedMs(WholeMilliseconds(progress->LatencyCompensation())) : 0;
    // Forgets the beat of the previous visit, so that the first beat counts as a change and lights
    // its label.
    beatNum = -1;
    audioSource_->SetClip(clip);
    // A rate of zero stands for no clip: Update and OnTap return on it before they would divide by
    // it.
    trackFrequency = clip != nullptr ? static_cast<float>(clip->frequency()) : 0.0f;
    if (menuAudio != nullptr) {
        menuAudio->Pause();
    }
    audioSource_->SetPosition(0);
    audioSource_->Play();
    open = true;
    // Needs the setting loaded above; a step of zero only writes it to the label.
    ChangeLatency(0);
    for (Platform::GameObject* button : iOSButtons) {
        button->SetActive(Platform::DeviceIdentity::IsIos());
    }
    // Reopening must not leave an earlier wait running beside the new one.
    StopSequence(achievementWait_);
    if (clip != nullptr) {
        achievementWait_ = StartSequence(AchievementSequence(clip->length()));
    }
    tapTest_.Reset();
    ShowTapTest();
}

// The wait lasts one clip length from opening and doesn't look at the voice, which loops. Closing
// the page stops it, so leaving early unlocks nothing.
Platform::Sequence AudioSyncPage::AchievementSequence(double seconds) {
    co_await Platform::WaitForSeconds{static_cast<float>(seconds)};
    if (achievements != nullptr) {
        achievements->UnlockAchievement(AchievementKey);
    }
}

void AudioSyncPage::ChangeLatency(int dir) {
    SetLatency(latencyCompensation + LatencyStepMs * dir);
}

void AudioSyncPage::OnPreset(float amount) {
    SetLatency(static_cast<int>(std::lround(amount)));
}

// Steps, presets and the tap result all pass through here, which keeps the setting within its
// bound and the label in step with it. Nothing is stored until the page closes.
void AudioSyncPage::SetLatency(int ms) {
    latencyCompensation = BoundedMs(ms);
    if (latencyLabel != nullptr) {
        latencyLabel->SetText(LatencyText(latencyCompensation));
    }
}

void AudioSyncPage::OnClosePage() {
    StopSequence(achievementWait_);
    if (closeSound != nullptr) {
        AudioController::PlayClip(closeSound);
    }
    if (menuAudio != nullptr) {
        menuAudio->Resume();
    }
    audioSource_->Stop();
    open = false;
    if (progress != nullptr) {
        progress->SetLatencyCompensation(static_cast<float>(latencyCompensation) / 1000.0f);
    }
    if (devices != nullptr) {
        devices->Keep(latencyCompensation);
    }
    // Written now: a player who calibrates and quits keeps the value.
    if (progress != nullptr) {
        // Comes after both the store and the device's value have taken the setting, so that the
        // write can include them.
        progress->Save();
    }
    if (screens != nullptr) {
        screens->SetScene(UIScene::Settings);
    }
}

void AudioSyncPage::OnTap(double pressedAt) {
    if (!open || trackFrequency <= 0.0f) {
        return;
    }
    // The clip's position and realtimeSinceStartup both stand at this frame's end (or the last
    // frame's, between frames); the clip plays at its own rate, so the press came that much
    // earlier in it.
    const double now = static_cast<double>(audioSource_->positionSamples()) / trackFrequency;
    // At 3.0 s into the clip, a press made 0.02 s ago counts as a tap at 2.98 s.
    TapAt(now - (time().realtimeSinceStartup() - pressedAt));
}

void AudioSyncPage::TapAt(double clipSeconds) {
    if (!open) {
        return;
    }
    // Taps are measured against the clicks as the clip holds them; the shift is the tap test's
    // answer, not part of its question.
    if (const std::optional<TapTest::Result> last = tapTest_.result(); last && !last->accepted()) {
        tapTest_.Reset();  // a refused test starts again with the next tap
    }
    tapTest_.Tap(clipSeconds, secPerBeat);
    ShowTapTest();
}

void AudioSyncPage::OnUseTapResult() {
    if (const std::optional<int> offered = offeredLatencyMs()) {
        // The offer was copied out before the reset, which discards the result it came from.
        SetLatency(*offered);
        tapTest_.Reset();
        ShowTapTest();
    }
}

void AudioSyncPage::ShowTapTest() {
    const std::optional<TapTest::Result> result = tapTest_.result();
    if (useTapButton != nullptr) {
        useTapButton->SetActive(result && result->accepted());
    }
    if (tapLabel == nullptr) {
        return;
    }
    constexpr int allTaps = TapTest::WarmUpTaps + TapTest::MeasuredTaps;
    if (!result) {
        if (tapTest_.taps() == 0) {
            tapLabel->SetText(Platform::Localization::Get(TapIntroTerm));
            return;
        }
        const int offsetMs = WholeMilliseconds(tapTest_.lastOffset().value_or(0.0));
        // The sign picks the words and the number is shown without it: -35 reads as 35 ms early,
        // and exactly 0 counts as late.
        const char* feedback = offsetMs < 0 ? TapEarlyTerm : TapLateTerm;
        tapLabel->SetText(Filled(Platform::Localization::Get(TapCountTerm), tapTest_.taps(), allTaps) + "\n" +
                          Filled(Platform::Localization::Get(feedback), std::abs(offsetMs)));
    } else if (result->accepted()) {
        tapLabel->SetText(
            Filled(Platform::Localization::Get(TapResultTerm), result->medianMs, result->spreadMs));
    } else {
        tapLabel->SetText(Filled(Platform::Localization::Get(TapRefusedTerm), result->spreadMs));
    }
}

void AudioSyncPage::Update() {
    if (!open || trackFrequency <= 0.0f) {
        return;
    }
    const double shifted = static_cast<double>(audioSource_->positionSamples()) / trackFrequency +
                           static_cast<double>(latencyInForceMs()) / 1000.0;
    Drop(shifted);
    // Beats count from 1: 1.5 s at 0.6 s a beat is 2.5, so beat 3. The division is done in float
    // as in Drop, so that both round alike at a beat's edge.
    const int n = static_cast<int>(std::ceil(static_cast<float>(shifted) / static_cast<float>(secPerBeat)));
    if (n == beatNum) {
        return;
    }
    beatNum = n;
    const int r = n % BeatsPerBar;
    // Beat 3 gives index 2, and beat 4, with remainder 0, gives index 3. A shift to before the
    // clip's start can make the index negative, which matches no label.
    beatNumInBar = r == 0 ? BeatsPerBar - 1 : r - 1;
    ShowBeat(beatNumInBar);
}

void AudioSyncPage::ShowBeat(int beatInBar) {
    for (std::size_t k = 0; k < beatLabels.size(); ++k) {
        const float scale = static_cast<int>(k) == beatInBar ? BeatScale : 1.0f;
        beatLabels[k]->SetLocalScale({scale, scale, 1.0f});
    }
    const double now = time().unscaledTime();
    // Only the flash is held back; the labels above have already moved. The tiny tolerance keeps a
    // rounding error from refusing a flash that is exactly on time.
    if (now - lastFlash_ < MinFlashGap - 1e-9) {
        return;
    }
    lastFlash_ = now;
    ++flashes_;
    // An earlier flash still waiting to switch the image off would cut the new one short.
    StopSequence(flash_);
    flash_ = StartSequence(FlashSequence());
}

Platform::Sequence AudioSyncPage::FlashSequence() {
    if (beatImage != nullptr) {
        beatImage->SetActive(true);
    }
    co_await Platform::WaitForSeconds{FlashSeconds};
    if (beatImage != nullptr) {
        beatImage->SetActive(false);
    }
}

void AudioSyncPage::Drop(double shiftedSeconds) {
    if (catchable == nullptr) {
        return;
    }
    // One fall per beat, accelerating as a catchable's flight does (t squared), on the bowl at the
    // end of the beat, the click, in the frame before the next beat's label lights.
    // The same count of beats as the labels: the fall of beat n ends as beat n ends.
    const float beats = static_cast<float>(shiftedSeconds) / static_cast<float>(secPerBeat);
    // Runs from just above 0 to exactly 1 within a beat: 2.5 beats give 0.5, and squared that is a
    // quarter of the way down. Rounding up puts a whole beat at 1, on the bowl, rather than back
    // at the top.
    const float t = beats - (std::ceil(beats) - 1.0f);
    const Platform::Vector2 at = catchable->anchoredPosition();
    catchable->SetAnchoredPosition({at.x, dropFrom + (dropTo - dropFrom) * t * t});
}

}  // namespace Mellop::Core
