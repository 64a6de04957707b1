#pragma once
// The end screen's offer of practice: after a game over, "Practise round N" (N the round that
// ended it) under the end screen's buttons; a tap practises that round of the song and difficulty
// just played, and leaving the practice comes back here. A completed song offers none.
#include <functional>

#include "core/PracticeRun.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class AudioReferences;
class GameManager;
class Haptics;
class PracticeMode;
class SpriteSource;
class UiScreen;

struct PracticeOfferNeeds {
    UiScreen& endScreen;
    SpriteSource& sprites;
    GameManager& manager;
    PracticeMode& practice;
    const AudioReferences* sounds = nullptr;
    Haptics* haptics = nullptr;
};

class PracticeOffer : public Platform::Component {
public:
    static constexpr const char* ButtonName = "practiceRoundButton";

    static PracticeOffer& Build(const PracticeOfferNeeds& needs);

    // Wired by Build.
    GameManager* manager = nullptr;
    PracticeMode* practice = nullptr;
    Platform::TextLabel* caption = nullptr;

    // Practises the offered round.
    void Press();

    void Awake() override;
    void OnDestroy() override;

private:
    void Offer();
    Platform::ListenerId endListener_ = 0;
    Platform::ListenerId newGameListener_ = 0;
};

}  // namespace Mellop::Core
