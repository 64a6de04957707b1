/*
 * Runs one caption from spawn to removal: Awake takes the spawn position as the base, then each
 * Update advances the age, redraws through Apply and destroys the object once its lifetime is
 * over. Apply works place and scale out afresh from the age, so nothing accumulates between
 * frames.
 */
#include "hud/RisingText.h"

#include <algorithm>

#include "hud/ShadowedText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Mellop::Core {

Platform::Template RisingText::MakeTemplate(std::string name, std::string caption, Style style) {
    return {std::move(name), [caption, style](Platform::GameObject& object) {
                auto& rising = object.AddComponent<RisingText>();
                rising.style = style;
                rising.text =
                    &ShadowedText::AddTo(object, caption, style.fontSize, style.color, style.sortingOrder);
            }};
}

void RisingText::Awake() {
    startPos_ = transform().localPosition();
    Apply();
}

void RisingText::Update() {
    elapsedTime += time().deltaTime();
    Apply();
    if (elapsedTime >= style.lifetime) {
        scene().Destroy(gameObject());
    }
}

void RisingText::Apply() {
    // Keeps the division below defined for a lifetime of zero.
    const float life = std::max(style.lifetime, 1e-3f);
    const float t = std::clamp(elapsedTime / life, 0.0f, 1.0f);
    // Eased out: quick at first, settling at the top.
    const float lift = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetLocalPosition(startPos_ + Platform::Vector3{0.0f, style.rise * lift, 0.0f});
    const float left = style.lifetime - elapsedTime;
    // With the default style, an age of 0.65 s leaves 0.15 of the 0.3 s, so this factor is 0.5.
    const float leaving = style.fadeTime > 0.0f ? std::clamp(left / style.fadeTime, 0.0f, 1.0f) : 1.0f;
    const float s = ShadowedText::PopScale(elapsedTime, PopTime, StartScale) * leaving;
    transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace Mellop::Core
