/*
 * Runs one advert at a time from Load through Show to End and reports each step to the listener.
 * Load picks the offer; Show uses that load up, fills whichever parts are wired and keeps the
 * listener, whose presence marks a showing. From then on Update counts the time, and either it or
 * OnClose leads to End.
 */
#include "services/HouseAdverts.h"

#include <cmath>

#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {

void HouseAdverts::Initialize(const std::string&, bool, AdServiceListener& listener) {
    listener.OnInitializationComplete();
}

void HouseAdverts::Load(const std::string& placement, AdServiceListener& listener) {
    if (offers.empty()) {
        listener.OnFailedToLoad(placement, "NO_FILL", "the game has no songs or themes to show");
        return;
    }
    // With three offers the loads take 0, 1, 2, 0. Another Load before Show moves on as well.
    current_ = next_;
    next_ = (next_ + 1) % offers.size();
    loaded_ = true;
    everLoaded_ = true;
    listener.OnAdLoaded(placement);
}

void HouseAdverts::Show(const std::string& placement, AdServiceListener& listener) {
    if (!loaded_ || showing()) {
        listener.OnShowFailure(placement, "NOT_READY", "no advert loaded");
        return;
    }
    // One load pays for one showing, so the next Show needs a Load before it.
    loaded_ = false;
    placement_ = placement;
    listener_ = &listener;
    elapsed_ = 0.0f;
    // No countdown shows -1, so the first ShowCountdown writes its text even if the last showing
    // ended on the same number.
    shownSeconds_ = -1;
    const Offer& o = offers[current_];
    if (picture != nullptr) {
        picture->sprite = o.picture;
    }
    if (heading != nullptr) {
        heading->SetText(Platform::Localization::Get(o.headingTerm));
    }
    if (name != nullptr) {
        name->SetText(o.name);
    }
    ShowCountdown();
    if (overlay != nullptr) {
        overlay->StartShowing();
    }
    listener.OnShowStart(placement);
}

const HouseAdverts::Offer* HouseAdverts::offer() const {
    return everLoaded_ ? &offers[current_] : nullptr;
}

void HouseAdverts::OnClose() {
    if (showing()) {
        End(elapsed_ >= duration ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
    }
}

void HouseAdverts::Update() {
    if (!showing()) {
        return;
    }
    elapsed_ += time().unscaledDeltaTime();
    if (elapsed_ >= duration) {
        End(ShowCompletionState::Completed);
        return;
    }
    ShowCountdown();
}

void HouseAdverts::ShowCountdown() {
    if (countdown == nullptr) {
        return;
    }
    // Rounded up: 4.8 seconds left reads 5, and the last second reads 1.
    const int seconds = static_cast<int>(std::ceil(duration - elapsed_));
    if (seconds == shownSeconds_) {
        return;  // the text changes once a second
    }
    shownSeconds_ = seconds;
    countdown->SetText(Platform::Localization::Filled(Platform::Localization::Get(CountdownTerm), SecondsMark,
                                                      std::to_string(seconds)));
}

void HouseAdverts::End(ShowCompletionState state) {
    // Cleared before the listener is told, so showing() is already false inside OnShowComplete.
    AdServiceListener* listener = listener_;
    listener_ = nullptr;
    if (overlay != nullptr) {
        overlay->StartHiding();
    }
    listener->OnShowComplete(placement_, state);
}

}  // namespace Mellop::Core
