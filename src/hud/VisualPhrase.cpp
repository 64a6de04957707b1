#include "hud/VisualPhrase.h"

#include <algorithm>

#include "core/QB.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {
// The art's outline plum and a warm white.
constexpr Platform::Color ShadowColor = Platform::Color::FromBytes(43, 29, 58);
constexpr Platform::Color TextColor = Platform::Color::FromBytes(255, 250, 230);
constexpr Platform::Vector3 ShadowOffset{0.025f, -0.03f, 0.0f};
}  // namespace

Platform::Template VisualPhrase::MakeTemplate(Phrase phrase) {
    return {phrase == Phrase::Win ? "WinPhrase" : "LosePhrase", [phrase](Platform::GameObject& object) {
                auto& visual = object.AddComponent<VisualPhrase>();
                visual.phrase = phrase;
                object.CreateChild(
                    "Shadow",
                    [&](Platform::GameObject& s) {
                        visual.shadow = &s.AddComponent<Platform::TextRenderer>("", FontSize);
                        visual.shadow->tint = ShadowColor;
                        visual.shadow->sortingOrder = SortingOrder;
                    },
                    ShadowOffset);
                visual.text = &object.AddComponent<Platform::TextRenderer>("", FontSize);
                visual.text->tint = TextColor;
                visual.text->sortingOrder = SortingOrder + 1;
            }};
}

void VisualPhrase::Awake() {
    _transform = &transform();
    const std::string& term = phrase == Phrase::Lose ? Phrases::LosePhrase() : Phrases::WinPhrase();
    const std::string shown = Platform::Localization::Get(term);
    text->text = shown;
    if (shadow != nullptr) {
        shadow->text = shown;
    }
    const float angle = Platform::Random::Range(0.0f, 180.0f);
    const float length = Platform::Random::Range(MinScatter, MaxScatter);
    const Platform::Vector2 offset = QB::GetVector2(angle, length);
    _transform->SetPosition(_transform->position() + Platform::Vector3{offset.x, offset.y, 0.0f});
    _transform->SetLocalRotation(offset.x * LeanPerUnit);
    ApplyPop();
}

void VisualPhrase::Update() {
    elapsedTime += time().deltaTime();
    ApplyPop();
    if (elapsedTime > Lifetime) {
        scene().Destroy(gameObject());
    }
}

void VisualPhrase::ApplyPop() {
    const float t = std::clamp(elapsedTime / PopTime, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float s = StartScale + (1.0f - StartScale) * eased;
    _transform->SetLocalScale({s, s, 1.0f});
}

}  // namespace Mellop::Core
