/*
 * Gives one spawned word its short life. The template's builder attaches the text and sets the
 * phrase and stage, which Awake then reads to choose the localized term and draw a random scatter.
 * Placing is left to the stage if there is one; otherwise the object moves and leans itself.
 * Update ages the word, resizes it and destroys it once past Lifetime, and OnDestroy tells the
 * stage it is gone.
 */
#include "hud/VisualPhrase.h"

#include "core/QB.h"
#include "hud/PhraseStage.h"
#include "hud/ShadowedText.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {
constexpr Platform::Color TextColor = Platform::Color::FromBytes(255, 250, 230);
}  // namespace

Platform::Template VisualPhrase::MakeTemplate(Phrase phrase, PhraseStage* stage) {
    return {phrase == Phrase::Win ? "WinPhrase" : "LosePhrase",
            [phrase, stage](Platform::GameObject& object) {
                auto& visual = object.AddComponent<VisualPhrase>();
                visual.phrase = phrase;
                visual.stage = stage;
                visual.text = &ShadowedText::AddTo(object, "", FontSize, TextColor, SortingOrder);
            }};
}

const std::string& VisualPhrase::words() const {
    return text->text->text;
}

void VisualPhrase::Awake() {
    _transform = &transform();
    const std::string& term = phrase == Phrase::Lose ? Phrases::LosePhrase() : Phrases::WinPhrase();
    text->SetText(Platform::Localization::Get(term));
    const float angle = Platform::Random::Range(0.0f, 180.0f);
    const float length = Platform::Random::Range(MinScatter, MaxScatter);
    const Platform::Vector2 offset = QB::GetVector2(angle, length);
    if (stage != nullptr) {
        stage->Show(*this, offset, offset.x * LeanPerUnit);
    } else {
        _transform->SetPosition(_transform->position() + Platform::Vector3{offset.x, offset.y, 0.0f});
        // An offset.x of 0.5 leans 15 degrees; the longest scatter, flat to one side, leans 24.
        _transform->SetLocalRotation(offset.x * LeanPerUnit);
    }
    // Sized here so that the word does not start at full scale, and after Show, so that a fitScale
    // set by then counts.
    ApplyPop();
}

void VisualPhrase::OnDestroy() {
    if (stage != nullptr) {
        stage->Gone(*this);
    }
}

void VisualPhrase::Update() {
    elapsedTime += time().deltaTime();
    ApplyPop();
    if (elapsedTime > Lifetime) {
        scene().Destroy(gameObject());
    }
}

// The pop and the stage's fit multiply: at time 0 with fitScale 0.8 the scale is 0.7 * 0.8 = 0.56.
void VisualPhrase::ApplyPop() {
    const float s = ShadowedText::PopScale(elapsedTime, PopTime, StartScale) * fitScale;
    _transform->SetLocalScale({s, s, 1.0f});
}

}  // namespace Mellop::Core
