/*
 * Runs the settings page: it shows the stored switches, takes the slider's value on closing and
 * opens outside links. Awake checks the required parts and gives the slider its range, and
 * OnShowPage refreshes everything before the player sees it. Vibration is saved on each press,
 * while the sensitivity waits for OnCloseSettings. A pressed link puts its note in place of the
 * controls block, and Update counts down until the block returns.
 */
#include "pages/SettingsPage.h"

#include <stdexcept>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/GameSettings.h"
#include "core/PlayerProgress.h"
#include "core/TouchSensitivity.h"
#include "pages/SettingsControls.h"
#include "persistence/GhostSetting.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

// Canvas units the wheel scrolls a notch.
constexpr float NotchDistance = 150.0f;

}  // namespace

void SettingsPage::Awake() {
    if (progress == nullptr || settings == nullptr || screens == nullptr || slider == nullptr) {
        throw std::logic_error("SettingsPage needs the store, the game settings, the screens and its slider");
    }
    slider->minValue = TouchSensitivity::Min;
    slider->maxValue = TouchSensitivity::Max;
    sliderListener_ = slider->OnValueChanged.Add([this](float value) { OnSliderChange(value); });
    ShowLinks();
}

// A link's button and name are shown or hidden together, by whether its address is empty. It also
// ends a running note, so one left from an earlier visit does not reappear when the page opens
// again.
void SettingsPage::ShowLinks() {
    if (soundtrackButton != nullptr) {
        soundtrackButton->SetActive(!soundtrackAddress.empty());
    }
    for (std::size_t i = 0; i < profileAddresses.size(); ++i) {
        for (Platform::GameObject* part : {profileButtons[i], profileNames[i]}) {
            if (part != nullptr) {
                part->SetActive(!profileAddresses[i].empty());
            }
        }
    }
    linkNoteLeft_ = 0.0f;
    ShowLinkNote(false);
}

// The note and the controls block take turns in the same space, so both are switched here and
// never apart.
void SettingsPage::ShowLinkNote(bool shown) {
    if (linkNote != nullptr) {
        linkNote->gameObject().SetActive(shown);
    }
    if (controls != nullptr) {
        controls->gameObject().SetActive(!shown);
    }
}

// Zero or less means that no note is running. The countdown uses unscaled time, so a changed game
// speed does not stretch or freeze it.
void SettingsPage::Update() {
    if (linkNoteLeft_ <= 0.0f) {
        return;
    }
    linkNoteLeft_ -= time().unscaledDeltaTime();
    if (linkNoteLeft_ <= 0.0f) {
        ShowLinkNote(false);
    }
}

void SettingsPage::OnDestroy() {
    slider->OnValueChanged.Remove(sliderListener_);
}

void SettingsPage::OnShowPage() {
    ShowButtonText();
    ShowLinks();
    slider->SetValueWithoutNotify(settings->touchMultiplier);
    if (content != nullptr) {
        content->StopMovement();
        content->ScrollToTop();
    }
}

// The ghost button is hidden, and its text left alone, while there is no ghost setting to read.
void SettingsPage::ShowButtonText() {
    if (vibrationButtonText != nullptr) {
        vibrationButtonText->SetText(
            Platform::Localization::Get("Vibration") + ": " +
            Platform::Localization::Get(progress->VibrationEnabled() ? "On" : "Off"));
    }
    if (ghostButton != nullptr) {
        ghostButton->SetActive(ghost != nullptr);
    }
    if (ghostButtonText != nullptr && ghost != nullptr) {
        ghostButtonText->SetText(Platform::Localization::Get("Ghost") + ": " +
                                 Platform::Localization::Get(ghost->shown() ? "On" : "Off"));
    }
}

void SettingsPage::OnGhostButton() {
    if (ghost != nullptr) {
        ghost->SetShown(!ghost->shown());
    }
    ShowButtonText();
}

void SettingsPage::OnVibrationsButton() {
    progress->SetVibrationEnabled(!progress->VibrationEnabled());
    ShowButtonText();
    progress->Save();
}

// Only logs. Dragging changes neither the store nor the game settings; OnCloseSettings reads the
// slider's final value.
void SettingsPage::OnSliderChange(float value) {
    Platform::Log::Info("Touch sensitivity on the slider: " + std::to_string(value));
}

void SettingsPage::OnCloseSettings() {
    if (sounds != nullptr) {
        AudioController::PlayClip(sounds->closeScreen);
    }
    // The value goes both to the store and to the settings in force. OnShowPage reads the second,
    // so without it the slider would come back at the old position.
    const float value = slider->value();
    progress->SetTouchMultiplier(value);
    settings->touchMultiplier = value;
    screens->OnHome();
    progress->Save();
}

void SettingsPage::OnSoundtrack() {
    Open(soundtrackAddress, "the soundtrack");
}

void SettingsPage::OnTwitterLink(int link) {
    // Checked before the cast below, which would turn a negative index into a huge unsigned one.
    if (link < 0 || link >= ProfileCount) {
        return;
    }
    Open(profileAddresses[static_cast<std::size_t>(link)], "a profile page");
}

void SettingsPage::Open(const std::string& address, const char* what) {
    if (address.empty() || !openLink) {
        Platform::Log::Info(std::string("No address for ") + what);
        return;
    }
    openLink(address);
    if (linkNote != nullptr) {
        std::string shown = address;
        // Drops the scheme from the displayed text only; `openLink` has already received the full
        // address. `rfind` from position 0 matches only at the very start.
        for (const char* scheme : {"https://", "http://"}) {
            if (shown.rfind(scheme, 0) == 0) {
                shown.erase(0, std::string(scheme).size());
            }
        }
        std::string text = Platform::Localization::Get(LinkNoteTerm);
        if (const std::size_t at = text.find(AddressMark); at != std::string::npos) {
            text.replace(at, std::string(AddressMark).size(), shown);
        }
        linkNote->SetText(text);
        ShowLinkNote(true);
        // Set, not added: pressing another link during a note starts the full four seconds again.
        linkNoteLeft_ = LinkNoteSeconds;
    }
}

// Moves by whole heights of the scroll view: at a height of 1200, two steps add 2400 to the offset
// and minus one takes 1200 away. Running movement is stopped first so that it does not carry on
// from the new offset.
void SettingsPage::Step(int steps) {
    if (content != nullptr) {
        content->StopMovement();
        content->SetScrollOffset(content->scrollOffset() +
                                 static_cast<float>(steps) * content->rectTransform().size().y);
    }
}

// Fractions of a notch count too: 0.5 moves 75 units.
void SettingsPage::Scroll(float notches) {
    if (content != nullptr) {
        content->StopMovement();
        content->SetScrollOffset(content->scrollOffset() + notches * NotchDistance);
    }
}

}  // namespace Mellop::Core
