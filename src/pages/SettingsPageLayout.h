#pragma once
// The settings page's controls on its screen (settingsCanvas, made by the screen layouts with its
// audio sync button): the vibration toggle, the sensitivity slider with its caption, the
// soundtrack button and the three profile buttons. Object names for scripts: `vibrationButton`,
// `sensitivitySlider`, `soundtrackButton`, `profileButton0` to `profileButton2`.
namespace Mellop::Core {

class PageArt;
class ScreenParts;
class SettingsPage;
class UiScreen;
struct PagesNeeds;

class SettingsPageLayout {
public:
    static constexpr const char* SensitivityTerm = "Touch sensitivity";
    static constexpr const char* SoundtrackTerm = "Soundtrack";
    // The addresses the links open.
    static constexpr const char* SoundtrackAddress = "https://quorbit.bandcamp.com/album/mellop";
    static constexpr const char* ProfileAddresses[] = {"https://twitter.com/quorbitgames",
                                                       "https://twitter.com/quorbit_art",
                                                       "https://twitter.com/quorbit_music"};

    static SettingsPage& Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art, UiScreen& screen);
};

}  // namespace Mellop::Core
