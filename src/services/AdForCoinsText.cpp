#include "services/AdForCoinsText.h"

#include <string_view>

#include "platform/Localization.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

std::string AdForCoinsText::Caption(int amount) {
    std::string text = Platform::Localization::Get(Term);
    const std::string_view mark = AmountMark;
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), std::to_string(amount));
    }
    return text;
}

void AdForCoinsText::Awake() {
    if (buttonText != nullptr) {
        buttonText->SetText(Caption(coinsForAd));
    }
}

}  // namespace Mellop::Core
