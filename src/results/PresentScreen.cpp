/*
 * Runs a reward choice as a coroutine that Show starts and that waits on flags set by the button
 * handlers. Until a choice is made, Update moves the present with the beat; afterwards the
 * coroutine alone moves it, so the two never compete for its position and tilt. The plain reward
 * is paid inside SelectOption, the advert's in the coroutine once the advert has closed, and both
 * go through Pay. The closing animation only shows coins already held by the coin flight, and
 * CloseScreen clears the flag on the screens object.
 */
#include "results/PresentScreen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/CoinFlight.h"
#include "core/EasingFunction.h"
#include "core/RewardedAdvert.h"
#include "music/MusicBeatT.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalDate.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "playfield/Dancer.h"
#include "services/MellopConfig.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

// The angle from `from` towards `to` by the shorter way, at share t.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 degrees at t 0.5 this gives 360, not the 180 a plain blend would pass
    // through.
    return from + Dancer::ShortestTurn(from, to) * t;
}

}  // namespace

PresentScreen::PresentScreen(Platform::AudioMixer& mixer) : audioSource_(mixer.CreateVoice()) {}

// Defined here because the header only forward-declares AudioVoice, and the unique_ptr needs the
// complete type to destroy it.
PresentScreen::~PresentScreen() = default;

void PresentScreen::Awake() {
    if (screens == nullptr || coinFlight == nullptr || store == nullptr) {
        throw std::logic_error("PresentScreen needs the screens, the coin flight and the store");
    }
    if (myCanvas != nullptr) {
        myCanvas->SetEnabled(false);
    }
}

void PresentScreen::Show() {
    if (cancelButton != nullptr) {
        cancelButton->SetActive(false);
    }
    if (freeCoinsButton != nullptr) {
        freeCoinsButton->SetActive(true);
    }
    if (adChoiceButton != nullptr) {
        adChoiceButton->SetActive(advert != nullptr);
    }
    // Cleared before the coroutine starts: a madeSelection_ left from the last showing would end
    // its wait at once.
    madeSelection_ = choseAd_ = pressedCancel_ = false;
    beatT_ = 0.0f;
    // The last burst left the present enlarged, tilted and with its image hidden, so all of that
    // is put back here.
    presentRect->SetAnchoredPosition(presentPos);
    SetTilt(0.0f);
    presentRect->SetLocalScale({startScale.x, startScale.y, 1.0f});
    presentImage->gameObject().SetActive(true);
    Platform::Log::Info("SHOW SCREEN");
    // Drawn once per showing and kept, so the captions and the later payment use the same amounts.
    coinCounts_ = presentScreenCoins.GetResult();
    if (coinButton != nullptr) {
        coinButton->SetText(std::string("+").append(std::to_string(coinCounts_.coin)));
    }
    if (adCoinButton != nullptr) {
        adCoinButton->SetText(std::string("+").append(std::to_string(coinCounts_.adCoin)));
    }
    if (myCanvas != nullptr) {
        myCanvas->SetEnabled(true);
    }
    screenActive_ = true;
    if (buttonsContainer != nullptr) {
        buttonsContainer->SetActive(true);
    }
    StartSequence(Sequence());
}

void PresentScreen::SelectOption(bool _choseAd) {
    // Only the first choice counts; a second tap would otherwise pay again.
    if (!screenActive_ || madeSelection_) {
        return;
    }
    choseAd_ = _choseAd;
    Platform::Log::Info(std::string("choseAd: ") + (_choseAd ? "True" : "False"));
    madeSelection_ = true;
    // Exactly one place pays: this branch covers each case that the coroutine's advert branch
    // leaves out.
    if (!choseAd_ || advert == nullptr) {
        // The plain reward is the player's from the choice on, whatever becomes of the animation.
        store->saveData.day = dayOfMonth ? dayOfMonth() : Platform::LocalDate::Now().tm_mday;
        Pay(coinCounts_.coin);
    }
}

void PresentScreen::Pay(int reward) {
    // Doubling happens here alone, so callers pass the plain figure: 50 becomes 100 during the
    // event, and reward_ keeps the 100.
    if (eventID && eventID() == DoubleRewardsEvent) {
        reward *= 2;
    }
    reward_ = reward;
    // In the balance now, with the day's present in the same save; the flight waits for the burst.
    coinFlight->HoldCoins(reward);
    store->Save();
}

void PresentScreen::OnCancel() {
    CloseScreen();
    // The coroutine is still waiting, so it needs madeSelection_ to wake and pressedCancel_ to
    // leave without paying or animating.
    pressedCancel_ = true;
    madeSelection_ = true;
}

void PresentScreen::CloseScreen() {
    if (myCanvas != nullptr) {
        myCanvas->SetEnabled(false);
    }
    screenActive_ = false;
    screens->presentScreenOpen = false;
}

void PresentScreen::SetTilt(float degrees) {
    tilt_ = degrees;
    presentRect->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void PresentScreen::DoDance() {
    // At a curve value of 1 with danceDir_ -1 and the default amounts, the present stands 20 left
    // and 20 down, tilted by -20 x -0.1 = 2 degrees.
    const float c = danceCurve.empty() ? 0.0f : danceCurve.Evaluate(beatT_);
    dancePos_ = {c * danceAmount.x * danceDir_, c * danceAmount.y};
    presentRect->SetAnchoredPosition(presentPos + dancePos_);
    SetTilt(dancePos_.x * rotationAmount);
}

void PresentScreen::Update() {
    if (!screenActive_ || madeSelection_ || beat == nullptr) {
        return;
    }
    // Shifts the beat by half a cycle and keeps the fraction: 0.7 becomes 1.2, then 0.2.
    float p = beat->GetBeatT(BeatSpeed::Double, false) + 0.5f;
    p = std::clamp(p - std::floor(p), 0.0f, 1.0f);
    // A falling value means a new cycle has begun, as from 0.95 to 0.05, so the sway changes
    // sides.
    if (beatT_ > p) {
        danceDir_ = -danceDir_;
    }
    beatT_ = p;
    DoDance();
}

Platform::Sequence PresentScreen::Sequence() {
    while (!madeSelection_) {
        co_await Platform::NextFrame{};
    }
    if (buttonsContainer != nullptr) {
        buttonsContainer->SetActive(false);
    }
    if (pressedCancel_) {
        co_return;
    }
    // The plain amount stands unless the advert completes. With 20 and 60 on offer, a skipped
    // advert pays 20 and a completed one 60, before any doubling.
    int reward = coinCounts_.coin;
    Platform::Log::Info("coinCounts: " + std::to_string(coinCounts_.coin) + "," +
                        std::to_string(coinCounts_.adCoin));
    Platform::Log::Info("Reward: " + std::to_string(reward));
    if (choseAd_ && advert != nullptr) {
        advert->ShowAd(false);
        // adOpen is first read a second after ShowAd and then once a second, so the result may be
        // noticed up to a second late.
        co_await Platform::WaitForSeconds{1.0f};
        while (advert->adOpen()) {
            co_await Platform::WaitForSeconds{1.0f};
        }
        if (advert->didComplete()) {
            reward = coinCounts_.adCoin;
        }
        Pay(reward);
    }
    Platform::Log::Info("Reward: " + std::to_string(reward_));
    co_await Platform::NextFrame{};

    const Platform::Vector2 from = presentRect->anchoredPosition();
    const float fromTilt = tilt_;
    for (float elapsed = 0.0f; elapsed < ReturnSeconds; elapsed += time().deltaTime()) {
        const float t =
            std::clamp(EasingFunction::EaseInOutQuad(0.0f, 1.0f, elapsed / ReturnSeconds), 0.0f, 1.0f);
        presentRect->SetAnchoredPosition(Platform::Vector2::Lerp(from, presentPos, t));
        SetTilt(LerpAngle(fromTilt, 0.0f, t));
        co_await Platform::NextFrame{};
    }
    // The loop ends without a step at exactly t = 1, so the rest position is set outright.
    presentRect->SetAnchoredPosition(presentPos);
    SetTilt(0.0f);
    co_await Platform::WaitForSeconds{0.2f};

    if (balloonSound != nullptr) {
        audioSource_->SetLoop(false);
        audioSource_->SetClip(balloonSound);
        audioSource_->Play();
    }
    const float targetTilt = Platform::Random::Value() < 0.5f ? -SwellTilt : SwellTilt;
    co_await Platform::NextFrame{};
    for (float elapsed = 0.0f; elapsed < SwellSeconds; elapsed += time().deltaTime()) {
        const float q =
            std::clamp(EasingFunction::EaseOutQuad(0.0f, 1.0f, elapsed / SwellSeconds), 0.0f, 1.0f);
        // Easing out makes the swell fast at first: halfway through, q is 0.75, which gives a
        // scale of 1.375 from 1 and a tilt of 11.25 degrees either way.
        const Platform::Vector2 s = Platform::Vector2::Lerp(startScale, {SwellScale, SwellScale}, q);
        presentRect->SetLocalScale({s.x, s.y, 1.0f});
        SetTilt(LerpAngle(0.0f, targetTilt, q));
        co_await Platform::NextFrame{};
    }
    // A last jump to 1.5 x 1.3 = 1.95 is held for one frame before the image vanishes.
    presentRect->SetLocalScale({SwellScale * PopGain, SwellScale * PopGain, 1.0f});
    audioSource_->Stop();
    co_await Platform::NextFrame{};

    coinFlight->FlyHeldCoins();
    presentImage->gameObject().SetActive(false);
    // The canvas stays enabled until the flight ends, since closing also lowers presentScreenOpen.
    while (coinFlight->animationRunning()) {
        co_await Platform::NextFrame{};
    }
    CloseScreen();
}

}  // namespace Mellop::Core
