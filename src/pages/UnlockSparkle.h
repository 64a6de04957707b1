#pragma once
// The unlock effect of a bought song or theme: its stars fly out from the middle, evenly round,
// slowing as they go, turning and fading over `lifetime` seconds of real time; then they are gone
// (the buyer destroys the effect later).
#include <vector>

#include "platform/Component.h"

namespace Mellop::Platform {
class Image;
class RectTransform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class UnlockSparkle : public Platform::Component {
public:
    static constexpr float DefaultLifetime = 1.2f;
    static constexpr float SpinDegrees = 240.0f;

    std::vector<Platform::RectTransform*> stars;
    std::vector<Platform::Image*> images;  // the stars' pictures, in the same order
    float reach = 300.0f;                  // canvas units a star flies
    float lifetime = DefaultLifetime;

    // The effect's age, seconds of real time.
    float age() const { return age_; }

    void Start() override;
    void Update() override;

private:
    void Place();

    float age_ = 0.0f;
};

}  // namespace Mellop::Core
