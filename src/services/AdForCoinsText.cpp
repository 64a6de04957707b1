/*
 * Writes the translated caption with its coin amount onto the button's label on waking.
 */
#include "services/AdForCoinsText.h"

#include "platform/Localization.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

// The term is translated before the amount goes in, because the lookup needs the unfilled term;
// 500 reads "GET 500 COINS" in English.
std::string AdForCoinsText::Caption(int amount) {
    return Platform::Localization::Filled(Platform::Localization::Get(Term), AmountMark,
                                          std::to_string(amount));
}

void AdForCoinsText::Awake() {
    if (buttonText != nullptr) {
        buttonText->SetText(Caption(coinsForAd));
    }
}

}  // namespace Mellop::Core
