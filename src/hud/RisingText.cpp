#include "hud/RisingText.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {
// The art's outline plum.
constexpr Platform::Color ShadowColor = Platform::Color::FromBytes(43, 29, 58);
constexpr Platform::Vector3 ShadowOffset{0.02f, -0.025f, 0.0f};
}  // namespace

Platform::Template RisingText::MakeTemplate(std::string name, std::string caption, Style style) {
    return {std::move(name), [caption, style](Platform::GameObject& object) {
                auto& rising = object.AddComponent<RisingText>();
                rising.style = style;
                object.CreateChild(
                    "Shadow",
                    [&](Platform::GameObject& s) {
                        rising.shadow = &s.AddComponent<Platform::TextRenderer>(caption, style.fontSize);
                        rising.shadow->tint = ShadowColor;
                        rising.shadow->sortingOrder = SortingOrder;
                    },
                    ShadowOffset);
                rising.text = &object.AddComponent<Platform::TextRenderer>(caption, style.fontSize);
                rising.text->tint = style.color;
                rising.text->sortingOrder = SortingOrder + 1;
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
    const float life = std::max(style.lifetime, 1e-3f);
    const float t = std::clamp(elapsedTime / life, 0.0f, 1.0f);
    // Eased out: quick at first, settling at the top.
    const float lift = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetLocalPosition(startPos_ + Platform::Vector3{0.0f, style.rise * lift, 0.0f});

    const float pop = std::clamp(elapsedTime / PopTime, 0.0f, 1.0f);
    const float s = StartScale + (1.0f - StartScale) * (1.0f - (1.0f - pop) * (1.0f - pop));
    transform().SetLocalScale({s, s, 1.0f});

    const float alpha = style.fadeTime > 0.0f
                            ? std::clamp((style.lifetime - elapsedTime) / style.fadeTime, 0.0f, 1.0f)
                            : 1.0f;
    text->SetAlpha(alpha * style.color.a);
    if (shadow != nullptr) {
        shadow->SetAlpha(alpha * ShadowColor.a);
    }
}

}  // namespace Mellop::Core
