#pragma once
// A word that pops up when a catchable is caught (a win phrase) or lands (a lose phrase): it
// scatters upwards from where it was spawned, leaning with the side it flew to, pops to its full
// size and is gone after Lifetime seconds of game time. On the gameplay screen a stage shows it
// over the catcher instead, one at a time (PhraseStage). The words are light with a dark outline
// and shadow, so they read on every theme's backdrop.
#include "hud/Phrases.h"
#include "platform/Component.h"
#include "platform/Template.h"

namespace Mellop::Platform {
class Transform;
}

namespace Mellop::Core {

class PhraseStage;
class ShadowedText;

class VisualPhrase : public Platform::Component {
public:
    Phrase phrase = Phrase::Win;
    ShadowedText* text = nullptr;
    Platform::Transform* _transform = nullptr;
    float elapsedTime = 0.0f;
    PhraseStage* stage = nullptr;  // none: it stays where it scattered to
    float fitScale = 1.0f;         // below 1: drawn smaller to fit the room the stage has

    // Game seconds a phrase stays.
    static constexpr float Lifetime = 0.2f;
    // The scatter: an angle in [0, 180] degrees and a length in [0.2, 0.8] world units; the lean is
    // the sideways offset times LeanPerUnit degrees.
    static constexpr float MinScatter = 0.2f;
    static constexpr float MaxScatter = 0.8f;
    static constexpr float LeanPerUnit = 30.0f;
    // The pop: from StartScale to full size over the first PopTime seconds (quick: the word has
    // only a fifth of a second to be read).
    static constexpr float StartScale = 0.7f;
    static constexpr float PopTime = 0.05f;
    static constexpr float FontSize = 0.5f;  // world units (the em height)
    static constexpr int SortingOrder = 40;  // over the catchables and their particles

    // The template the catchables spawn for their win or lose phrase, shown by `stage` if given.
    static Platform::Template MakeTemplate(Phrase phrase, PhraseStage* stage = nullptr);

    // The words shown.
    const std::string& words() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPop();
};

}  // namespace Mellop::Core
