/*
 * Turns key presses into actions on whatever is in front of the player. Back, MainButton and
 * MainElement look in the same order: an open overlay, then the quit question, then the pause or
 * the requested screen, and the first one found takes the key. The state of the screens is read
 * from the UI controller at each call; what is kept here is the context that Watch compares to
 * notice a change.
 */
#include "ui/ScreenKeys.h"

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Time.h"
#include "ui/LetsGoButton.h"
#include "ui/MenuPage.h"
#include "ui/ScreenOverlay.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {

ScreenOverlay* ScreenKeys::openOverlay() const {
    // The last one built shows over the others: the advert over the present that offered it, the
    // leaderboard page over an offer that came up under it.
    for (auto overlay = ui_.overlays.rbegin(); overlay != ui_.overlays.rend(); ++overlay) {
        if ((*overlay)->overlayOpen()) {
            return *overlay;
        }
    }
    return nullptr;
}

// Needs the pause flag clear and the pause overlay gone, so while either lasts the focus keys
// still work.
bool ScreenKeys::inPlay() const {
    return ui_.requested_ == UIScene::Gameplay && !GameManager::IsPaused && !ui_.pauseOverlayShown();
}

// Names the element whose action MainButton performs, which Press relies on when it compares the
// focus with it. A change to the order of cases in one of them belongs in the other too.
Platform::RectTransform* ScreenKeys::MainElement() const {
    if (const ScreenOverlay* overlay = openOverlay()) {
        return overlay->mainButtonElement();
    }
    if (ui_.quitAsked()) {
        return ui_.quitCanvas->mainButton;
    }
    if (ui_.pauseOverlayShown()) {
        return ui_.pauseCanvas->mainButton;
    }
    if (!ui_.requested_) {
        return nullptr;
    }
    const UiScreen* screen = ui_.GetScreen(*ui_.requested_);
    return screen != nullptr ? screen->mainButton : nullptr;
}

ScreenKeys::Context ScreenKeys::Now() const {
    return {openOverlay(), ui_.quitAsked(), ui_.pauseOverlayShown(), ui_.requested_};
}

// A change of overlay, quit question, pause overlay or requested screen resets the focus, so it
// does not stay on a button of what was in front before.
void ScreenKeys::Watch() {
    const Context now = Now();
    if (now != context_) {
        context_ = now;
        ui_.scene().drawing().focus().Reset();
    }
}

bool ScreenKeys::Back() {
    if (ui_.coverOn() || !ui_.requested_) {
        return false;
    }
    if (ScreenOverlay* overlay = openOverlay()) {
        return overlay->Back();
    }
    if (ui_.quitAsked()) {
        // Read ahead of OnQuitCancelled, so the result tells how the question stood when the key
        // came.
        const bool unanswered = ui_.quitOpen_;  // sliding away after its answer, it takes no other
        ui_.OnQuitCancelled();
        return unanswered;
    }
    // Pausing is never refused for a running transition: the overlay is not a screen request.
    if (*ui_.requested_ == UIScene::Gameplay) {
        if (GameManager::IsPaused) {
            ui_.OnResume();
        } else {
            ui_.OnPause();
        }
        return true;
    }
    if (UiManager::inTransition) {
        return false;
    }
    switch (*ui_.requested_) {
        case UIScene::Themes:
        case UIScene::Songs:
        case UIScene::Settings:
            // A screen with no page of its own falls through to going home.
            if (MenuPage* page = ui_.RequestedPage()) {
                page->LeavePage();
                return true;
            }
            ui_.OnHome();
            return true;
        case UIScene::GameEnd:
            ui_.OnHome();
            return true;
        case UIScene::AudioSync:
            ui_.OnCloseAudioSync();
            return true;
        case UIScene::Home:
            if (ui_.quitCanvas == nullptr) {
                return false;
            }
            // Home has no screen to go back to, so Back puts the quit question instead. Setting
            // quitOpen_ marks it unanswered, which is what lets the next Back or main key count as
            // its answer.
            ui_.quitCanvas->StartShowing();
            ui_.quitOpen_ = true;
            ui_.PlayClip(true);
            return true;
        // Already answered before the switch.
        case UIScene::Gameplay:
            break;
    }
    return false;
}

bool ScreenKeys::MainButton(std::optional<double> pressedAt) {
    if (ui_.coverOn() || !ui_.requested_) {
        return false;
    }
    if (ScreenOverlay* overlay = openOverlay()) {
        return overlay->MainButton();
    }
    if (ui_.quitAsked()) {
        const bool unanswered = ui_.quitOpen_;
        ui_.OnQuitConfirmed();
        return unanswered;
    }
    if (*ui_.requested_ == UIScene::Gameplay) {
        if (!GameManager::IsPaused) {
            return false;  // during play the keys do nothing
        }
        ui_.OnResume();
        return true;
    }
    if (*ui_.requested_ == UIScene::Home) {
        return ui_.letsGoButton->Press();
    }
    if (*ui_.requested_ == UIScene::GameEnd) {
        return ui_.letsGoButtonEndScreen->Press();
    }
    if (*ui_.requested_ == UIScene::AudioSync && ui_.tapAudioSync) {
        // The tap is timed by the moment of the press when the caller knows it; the clock read
        // here is the fallback, and may be later than the press itself.
        ui_.tapAudioSync(pressedAt.value_or(ui_.time().realtimeSinceStartup()));
        return true;
    }
    return false;
}

// The focus has a say only when it is shown, outside play, and on something other than the main
// button. In the remaining cases the press goes through MainButton and so through its conditions.
// Another focused element is pressed by the focus itself.
bool ScreenKeys::Press(std::optional<double> pressedAt) {
    if (ui_.coverOn() || !ui_.requested_ || inPlay()) {
        return MainButton(pressedAt);
    }
    Platform::UiFocus& focus = ui_.scene().drawing().focus();
    if (!focus.shown()) {
        return MainButton(pressedAt);
    }
    Platform::RectTransform* focused = focus.Current();
    if (focused == nullptr || Platform::UiFocus::SameButton(focused, MainElement())) {
        return MainButton(pressedAt);
    }
    return focus.Press(pressedAt.value_or(ui_.time().realtimeSinceStartup()));
}

bool ScreenKeys::Move(int steps) {
    if (ui_.coverOn() || !ui_.requested_ || inPlay()) {
        return false;
    }
    Platform::UiFocus& focus = ui_.scene().drawing().focus();
    if (!focus.shown()) {
        // This move uses up the key without applying `steps`: the first call with 1 reveals the
        // focus where it is, and the second moves it on by one.
        focus.SetShown(true);  // the first move shows where the focus is
        return focus.Current() != nullptr;
    }
    return focus.Move(steps);
}

void ScreenKeys::PlayerLeft() {
    // A round that is not active is left alone, and one already paused is not paused a second
    // time.
    if (ui_.requested_ == UIScene::Gameplay && ui_.session->GameActive && !GameManager::IsPaused) {
        ui_.OnPause();
    }
}

bool ScreenKeys::PageStep(int steps) {
    MenuPage* page = ui_.RequestedPage();
    // Refused while a screen slides, so a page does not move on its way in or out. True means the
    // page was asked, not that it moved, as a page may keep the default Step that does nothing.
    if (page == nullptr || UiManager::inTransition || ui_.coverOn() || ui_.quitAsked()) {
        return false;
    }
    page->Step(steps);
    return true;
}

bool ScreenKeys::PageScroll(float notches) {
    MenuPage* page = ui_.RequestedPage();
    // The same conditions as PageStep, so keys and wheel are taken or refused together.
    if (page == nullptr || UiManager::inTransition || ui_.coverOn() || ui_.quitAsked()) {
        return false;
    }
    page->Scroll(notches);
    return true;
}

}  // namespace Mellop::Core
