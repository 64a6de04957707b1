#pragma once
// The caption of an advert-for-coins button: "GET #AMOUNT# COINS" in the player's language with the
// amount a watched advert pays, written once when the button is made. It shows the plain amount,
// also while an event doubles it.
#include <string>

#include "platform/Component.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class AdForCoinsText : public Platform::Component {
public:
    static constexpr const char* Term = "GET #AMOUNT# COINS";
    static constexpr const char* AmountMark = "#AMOUNT#";

    // Wired when the button is made.
    Platform::TextLabel* buttonText = nullptr;
    int coinsForAd = 0;

    // The caption for an amount in the current language.
    static std::string Caption(int amount);

    void Awake() override;
};

}  // namespace Mellop::Core
