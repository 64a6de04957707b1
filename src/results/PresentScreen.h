#pragma once
// The present screen: after a good game a wrapped present dances to the beat and offers two
// rewards drawn from the weighted table of the game data: a plain coin amount, or a larger one for
// watching a rewarded advert. The reward is paid and saved when it is known (at the choice, or when
// the advert ends); then the present swings back to the middle, swells like a balloon and bursts
// into the coin flight that shows it; the screen closes when the last coin has landed.
// The game end screen waits for it through UiManager::presentScreenOpen.
//
// Without a rewarded advert the advert choice is not offered (and if it is chosen all the same it
// pays the plain amount). An advert that is skipped or fails pays the plain amount too. During
// event 1 of the remote configuration the reward doubles; the captions show the amounts undoubled.
// Waits are in game time; positions are canvas units of the screen (origin at its centre).
#include <functional>
#include <memory>

#include "core/PresentCoinAmounts.h"
#include "core/WeightedChanceList.h"
#include "platform/AnimationCurve.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class AudioMixer;
class AudioVoice;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class CoinFlight;
class MusicBeatT;
class RewardedAdvert;
class SaveSystem;
class UiManager;

class PresentScreen : public Platform::Component {
public:
    // The present swells to this scale and bursts at PopGain times it.
    static constexpr float SwellScale = 1.5f;
    static constexpr float PopGain = 1.3f;
    static constexpr float ReturnSeconds = 0.5f;
    static constexpr float SwellSeconds = 0.5f;
    static constexpr float SwellTilt = 15.0f;

    explicit PresentScreen(Platform::AudioMixer& mixer);
    ~PresentScreen() override;

    // Wired when the scene is built; the screens, the coin flight and the store are required.
    UiManager* screens = nullptr;
    CoinFlight* coinFlight = nullptr;
    SaveSystem* store = nullptr;
    const MusicBeatT* beat = nullptr;  // none: the present stands still
    RewardedAdvert* advert = nullptr;  // none: no advert choice
    WeightedChanceList<PresentCoinAmounts> presentScreenCoins;
    Platform::AnimationCurve danceCurve;  // the game data's danceCurveCatcher
    // The event of the remote configuration in force (1 doubles the reward); none: no event.
    std::function<int()> eventID;
    // Today's day of the month on the device; none: the local calendar.
    std::function<int()> dayOfMonth;

    Platform::Canvas* myCanvas = nullptr;
    Platform::RectTransform* presentRect = nullptr;
    Platform::Image* presentImage = nullptr;
    Platform::AudioClipPtr balloonSound;
    Platform::GameObject* buttonsContainer = nullptr;
    Platform::GameObject* freeCoinsButton = nullptr;
    Platform::GameObject* adChoiceButton = nullptr;
    Platform::GameObject* cancelButton = nullptr;
    Platform::TextLabel* coinButton = nullptr;
    Platform::TextLabel* adCoinButton = nullptr;
    Platform::Vector2 presentPos{0.0f, 0.0f};
    Platform::Vector2 danceAmount{20.0f, -20.0f};
    float rotationAmount = -0.1f;
    Platform::Vector2 startScale{1.0f, 1.0f};

    void Show();
    void SelectOption(bool _choseAd);
    void OnCancel();
    void CloseScreen();
    void DoDance();

    bool screenActive() const { return screenActive_; }
    const PresentCoinAmounts& coinCounts() const { return coinCounts_; }
    // The coins the last choice paid; -1 before one.
    int reward() const { return reward_; }

    void Awake() override;
    void Update() override;

private:
    Platform::Sequence Sequence();
    // Pays the reward (doubled during event 1) and writes the save.
    void Pay(int reward);
    void SetTilt(float degrees);

    std::unique_ptr<Platform::AudioVoice> audioSource_;
    bool screenActive_ = false;
    bool madeSelection_ = false;
    bool choseAd_ = false;
    bool pressedCancel_ = false;
    PresentCoinAmounts coinCounts_;
    float beatT_ = 0.0f;
    float danceDir_ = -1.0f;
    Platform::Vector2 dancePos_{0.0f, 0.0f};
    float tilt_ = 0.0f;
    int reward_ = -1;
};

}  // namespace Mellop::Core
