#pragma once
// The settings page: vibration and the best run's ghost on or off (each kept at once), the drag sensitivity
// of the catcher on a slider (taken, applied and saved when the page closes), the way to the audio
// calibration, and links out of the game (the soundtrack's store page, three profile pages, each named under
// its button) opened in the system browser. A link says where it leads when pressed, for `LinkNoteSeconds` of
// real time, on the line over the profiles; a link without an address is not shown.
//
// The slider shows the sensitivity in force each time the page opens (without calling back), and
// its range is TouchSensitivity's, above 0, so closing the page can neither overwrite the player's
// setting with a stale value nor freeze the catcher.
#include <array>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "ui/MenuPage.h"

namespace Mellop::Platform {
class GameObject;
class ScrollView;
class Slider;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class GameSettings;
class GhostSetting;
class PlayerProgress;
class SettingsControls;
class UiManager;

class SettingsPage : public Platform::Component, public MenuPage {
public:
    static constexpr int ProfileCount = 3;
    static constexpr float LinkNoteSeconds = 4.0f;
    static constexpr const char* LinkNoteTerm = "Opens in your browser: #ADDRESS#";
    static constexpr const char* AddressMark = "#ADDRESS#";

    Platform::TextLabel* vibrationButtonText = nullptr;
    // The best run's ghost on or off (kept at once); the button is hidden while the game keeps no
    // replays (no setting).
    Platform::TextLabel* ghostButtonText = nullptr;
    Platform::GameObject* ghostButton = nullptr;
    GhostSetting* ghost = nullptr;
    Platform::ScrollView* content = nullptr;  // the page's scrolled content; none: it does not scroll
    std::string vibrationsOnString = "Vibration: ON";
    std::string vibrationsOffString = "Vibration: OFF";
    Platform::Slider* slider = nullptr;

    // The addresses the links open: the soundtrack's store page and the maker's and two team
    // members' profile pages (empty: that link does nothing).
    std::string soundtrackAddress;
    std::array<std::string, ProfileCount> profileAddresses;
    // The links' buttons and the profiles' names (none: nothing to hide), and the line that says
    // where a pressed link leads (none: it says nothing).
    Platform::GameObject* soundtrackButton = nullptr;
    std::array<Platform::GameObject*, ProfileCount> profileButtons{};
    std::array<Platform::GameObject*, ProfileCount> profileNames{};
    Platform::TextLabel* linkNote = nullptr;
    // The block about the keys and the controller, where the link note shows (none: nothing to
    // hide): hidden while the note is up.
    SettingsControls* controls = nullptr;

    // The game it works with, wired when it is built.
    PlayerProgress* progress = nullptr;
    GameSettings* settings = nullptr;
    UiManager* screens = nullptr;
    const AudioReferences* sounds = nullptr;  // none: silent
    std::function<void(const std::string&)> openLink;

    void OnShowPage();
    void ShowButtonText();
    void OnVibrationsButton();
    void OnGhostButton();
    void OnSliderChange(float value);
    void OnCloseSettings();
    void OnSoundtrack();
    void OnTwitterLink(int link);

    // MenuPage: OnSettings shows it; leave = close; the keys and the wheel scroll it.
    void Open() override { OnShowPage(); }
    void LeavePage() override { OnCloseSettings(); }
    void Step(int steps) override;
    void Scroll(float notches) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Open(const std::string& address, const char* what);
    void ShowLinks();
    void ShowLinkNote(bool shown);

    float linkNoteLeft_ = 0.0f;  // seconds of real time the link note stays

    Platform::ListenerId sliderListener_ = 0;
};

}  // namespace Mellop::Core
