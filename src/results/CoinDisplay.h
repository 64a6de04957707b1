#pragma once
// The always-visible coin counter: the balance in the "n0" format, and a scale pop of the counter
// whenever the balance changes, so it shivers while the coins of a flight arrive one by one. The
// coins of a flight are in the balance before they fly; the counter leaves out those not landed
// yet, so it counts up as they arrive. It is read once a frame, so every way it changes shows.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class CoinFlight;
class CoinInventory;

class CoinDisplay : public Platform::Component {
public:
    static constexpr float DefaultPopDuration = 0.1f;  // seconds of game time

    // Wired when the counter is built; the inventory and the label are required.
    const CoinInventory* inventory = nullptr;
    const CoinFlight* flight = nullptr;  // none: the balance as it is
    Platform::TextLabel* coinText = nullptr;
    Platform::RectTransform* scalePopRect = nullptr;  // none: no pop
    Platform::AnimationCurve scalePopCurve;           // empty: the HUD's springy default
    float scalePopDuration = DefaultPopDuration;

    // The number the counter shows: the balance less the coins still flying to it.
    int shown() const;

    void Awake() override;
    void Update() override;

private:
    Platform::Vector2 initScale_{1.0f, 1.0f};
    Platform::SequenceHandle pop_;
    int shown_ = -1;
};

}  // namespace Mellop::Core
