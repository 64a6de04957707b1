#pragma once
// The start-up splash's picture: a cover over the whole view that hides the gameplay scene while
// it loads, and fades out over `fadeSeconds` of real time once the app lets the gameplay take over.
// It owns the voice of the splash's jingle, so the jingle ends with the splash.
#include <functional>
#include <memory>
#include <vector>

#include "platform/AudioVoice.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class UiGraphic;
}

namespace Mellop::Core {

class SplashCover : public Platform::Component {
public:
    // Seconds of the fade; the splash stays a second after the switch, so the fade ends under it.
    static constexpr float DefaultFadeSeconds = 0.6f;

    // Wired when the splash is built.
    std::function<bool()> activated;               // whether the switch is allowed
    std::function<void()> gone;                    // told when the splash has removed itself
    std::vector<Platform::UiGraphic*> graphics;    // what fades
    std::unique_ptr<Platform::AudioVoice> jingle;  // the voice the splash plays
    float fadeSeconds = DefaultFadeSeconds;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // 1 while covering, 0 once faded.
    float opacity() const { return opacity_; }

private:
    std::vector<float> alphas_;  // each graphic's own alpha
    float opacity_ = 1.0f;
};

}  // namespace Mellop::Core
