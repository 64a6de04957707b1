/*
 * Draws words twice, as a dark copy and an outlined copy above it, and keeps the pair in step.
 * AddTo builds both renderers, and later changes of words or alpha should go through this
 * component so that neither copy is left behind. The shadow sits on a child object, so moving or
 * scaling the owner carries both.
 */
#include "hud/ShadowedText.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/TextRenderer.h"

namespace Mellop::Core {
namespace {
// Shared by the shadow and the outline, so the two read as one dark edge.
constexpr Platform::Color ShadowColor = Platform::Color::FromBytes(43, 29, 58);
// In ems: the shadow a sixteenth of the em down and to the right, the outline around the light
// words a little thicker than the font's thinnest strokes are thin.
constexpr Platform::Vector2 ShadowOffset{0.06f, -0.07f};
constexpr float OutlineWidth = 0.07f;
}  // namespace

ShadowedText& ShadowedText::AddTo(Platform::GameObject& object, const std::string& words, float fontSize,
                                  Platform::Color color, int sortingOrder) {
    auto& pair = object.AddComponent<ShadowedText>();
    object.CreateChild(
        "Shadow",
        [&](Platform::GameObject& s) {
            pair.shadow = &s.AddComponent<Platform::TextRenderer>(words, fontSize);
            pair.shadow->tint = ShadowColor;
            pair.shadow->sortingOrder = sortingOrder;
        },
        Platform::Vector3{ShadowOffset.x * fontSize, ShadowOffset.y * fontSize, 0.0f});
    // The offset and outline scale with the font: at size 0.35 the shadow shifts by 0.021 and
    // -0.0245, and the outline is 0.0245 wide. The words sort one step above the shadow, so a
    // caption takes up two sorting orders.
    pair.text = &object.AddComponent<Platform::TextRenderer>(words, fontSize);
    pair.text->tint = color;
    pair.text->outlineColor = ShadowColor;
    pair.text->outlineWidth = OutlineWidth * fontSize;
    pair.text->sortingOrder = sortingOrder + 1;
    pair.textAlpha_ = color.a;
    return pair;
}

void ShadowedText::SetText(const std::string& words) {
    text->text = words;
    shadow->text = words;
}

void ShadowedText::SetAlpha(float alpha) {
    // A fade multiplies the colour's own alpha: words made at 0.8 and faded to 0.5 are drawn at
    // 0.4.
    text->SetAlpha(alpha * textAlpha_);
    shadow->SetAlpha(alpha);
}

float ShadowedText::PopScale(float elapsed, float popTime, float startScale) {
    // A pop time of 0 or less gives full size at once. Halfway through a pop from 0.5, t = 0.5
    // eases to 0.75 and the scale is 0.875.
    const float t = popTime > 0.0f ? std::clamp(elapsed / popTime, 0.0f, 1.0f) : 1.0f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    return startScale + (1.0f - startScale) * eased;
}

}  // namespace Mellop::Core
