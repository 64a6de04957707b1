#pragma once
// The feel of every menu button under the finger: pressed, it grows to `scaleTo` times its rest
// size with a springy pop, a click and a short haptic pulse; released, it pops back with another
// click and pulse. Each pop lasts `duration` seconds of real time, so buttons feel the same while
// the game is paused. What the button does is bound apart (its Button's click).
//
// The pulses play whatever the vibration setting says: that setting is about the catch pulse.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

class AudioReferences;
class Haptics;

class TouchButton : public Platform::Component {
public:
    static constexpr float DefaultDuration = 0.2f;  // real seconds of a pop
    static constexpr float DefaultScaleTo = 1.1f;
    // The emphasis pulse of a press and of a release.
    static constexpr float PulseAmplitude = 1.0f;
    static constexpr float PulseFrequency = 0.0f;

    // Wired when the button is built: the part that grows (the button's own element unless told
    // otherwise), the clicks (none: silent) and the pulse (none: no pulse).
    Platform::RectTransform* rectToScale = nullptr;
    const AudioReferences* sounds = nullptr;
    Haptics* haptics = nullptr;
    // The rest scale, read from rectToScale when the button wakes.
    Platform::Vector2 startScale{1.0f, 1.0f};
    float duration = DefaultDuration;
    float scaleTo = DefaultScaleTo;

    Platform::Sequence ScaleUp();
    Platform::Sequence ScaleDown();

    void Awake() override;
    void OnDestroy() override;

private:
    void Press();
    void Release();
    void SetScale(Platform::Vector2 scale);
    void Feedback(bool down);

    Platform::ListenerId downListener_ = 0;
    Platform::ListenerId upListener_ = 0;
};

}  // namespace Mellop::Core
