#pragma once
// The always-visible coin counter: the balance in the "n0" format, and a scale pop of the counter
// whenever the balance changes, so it shivers while the coins of a flight arrive one by one. The
// balance is read once a frame, so every way it changes shows.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class CoinInventory;

class CoinDisplay : public Platform::Component {
public:
    static constexpr float DefaultPopDuration = 0.1f;  // seconds of game time

    // Wired when the counter is built; the inventory and the label are required.
    const CoinInventory* inventory = nullptr;
    Platform::TextLabel* coinText = nullptr;
    Platform::RectTransform* scalePopRect = nullptr;  // none: no pop
    Platform::AnimationCurve scalePopCurve;           // empty: the HUD's springy default
    float scalePopDuration = DefaultPopDuration;

    void Awake() override;
    void Update() override;

private:
    Platform::Vector2 initScale_{1.0f, 1.0f};
    Platform::SequenceHandle pop_;
    int shown_ = -1;
};

}  // namespace Mellop::Core
