/*
 * Places the stars from the effect's age alone, once at Start so that they begin in the middle,
 * then each frame until the lifetime is over.
 */
#include "pages/UnlockSparkle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Core {

void UnlockSparkle::Start() {
    Place();
}

void UnlockSparkle::Update() {
    age_ += time().unscaledDeltaTime();
    Place();
    // Tested after Place, so the last frame has already set the alpha to 0.
    if (age_ >= lifetime) {
        SetEnabled(false);  // spent: the stars stand invisible until the effect is destroyed
    }
}

void UnlockSparkle::Place() {
    const float t = std::clamp(age_ / lifetime, 0.0f, 1.0f);
    // At half the lifetime this is 0.75, so a reach of 300 puts a star 225 units out.
    const float out = 1.0f - (1.0f - t) * (1.0f - t);  // fast, then slowing
    const std::size_t n = stars.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        stars[i]->SetAnchoredPosition({std::cos(angle) * reach * out, std::sin(angle) * reach * out});
        stars[i]->SetLocalEulerAngles({0.0f, 0.0f, SpinDegrees * t});
        if (i < images.size()) {
            images[i]->SetAlpha(1.0f - t);
        }
    }
}

}  // namespace Mellop::Core
