/*
 * Polls for a save problem once a frame and, if one is reported, shows its translated words in a
 * band until gameplay begins; the state only moves forward, so a finished notice does not come
 * back.
 */
#include "ui/SaveNotice.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"
#include "playfield/GameplayScreen.h"

namespace Mellop::Core {

void SaveNotice::Awake() {
    if (!problem || screens == nullptr || band == nullptr || label == nullptr) {
        throw std::logic_error("SaveNotice needs its problem, screens, band and label wired");
    }
    band->SetActive(false);
}

void SaveNotice::Update() {
    switch (state_) {
        case State::Waiting: {
            const std::string* text = problem();
            if (text == nullptr) {
                return;
            }
            if (text->empty()) {
                state_ = State::Done;
                return;
            }
            // Filled before the band is activated, so it does not come up with the label's earlier
            // text.
            label->SetText(Platform::Localization::Get(*text));
            band->SetActive(true);
            state_ = State::Showing;
            return;
        }
        case State::Showing:
            // Waiting returns after raising the band, so this is first asked one Update later.
            if (screens->IsInGamePlay()) {
                band->SetActive(false);
                state_ = State::Done;
            }
            return;
        case State::Done:
            return;
    }
}

}  // namespace Mellop::Core
