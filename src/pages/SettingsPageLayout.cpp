/*
 * Lays out the settings screen's controls and then creates the page component that runs them. The
 * controls come first because the page needs pointers to them when it wakes, yet their callbacks
 * need the page. A shared slot solves this: each callback holds the slot and looks the page up
 * when pressed, and the slot is filled at the end of Build. The positions are canvas units from
 * the screen's centre, chosen so that the rows fit under one another.
 */
#include "pages/SettingsPageLayout.h"

#include <array>
#include <memory>
#include <string>

#include "core/MasterManager.h"
#include "core/SpriteSource.h"
#include "pages/PageArt.h"
#include "pages/PagesAssembly.h"
#include "pages/SettingsControls.h"
#include "pages/SettingsPage.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 ButtonSize{680.0f, 170.0f};
// Under the audio sync button, which stands at y 250 (the screen layouts'), down to the frame's
// bottom at -800: vibration and the ghost, the sensitivity, the soundtrack, the block about the
// keys and the controller (or, for a while after a link is pressed, the line that says where it
// leads), and the three profiles with whose each is under it.
// Vibration and the ghost share the first line, half of it each.
constexpr Vector2 VibrationPlace{-215.0f, 35.0f};
constexpr Vector2 GhostPlace{215.0f, 35.0f};
// With centres at -215 and 215 and a width of 410, the two buttons span -420 to -10 and 10 to 420,
// which leaves a gap of 20 between them.
constexpr Vector2 HalfButtonSize{410.0f, ButtonSize.y};
constexpr Vector2 SensitivityCaptionPlace{0.0f, -95.0f};
constexpr Vector2 SliderPlace{0.0f, -180.0f};
constexpr Vector2 SliderSize{760.0f, 70.0f};
// Taller than the 70-unit track. Around y -180 the knob reaches down to -235, ten units above the
// soundtrack button's top edge at -245.
constexpr Vector2 KnobSize{110.0f, 110.0f};
constexpr Vector2 SoundtrackPlace{0.0f, -330.0f};
// The centre of the first line. Four lines of 42 fill -434 to -602, between the soundtrack
// button's bottom at -415 and the profile buttons' top at -610.
constexpr float ControlsTop = -455.0f;
// Lies inside the controls block's area, so the two must not be visible together;
// SettingsPage::ShowLinkNote switches between them.
constexpr Vector2 LinkNotePlace{0.0f, -515.0f};
constexpr Vector2 LinkNoteSize{900.0f, 60.0f};
constexpr float LinkNoteFont = 36.0f;
constexpr float ProfileY = -670.0f;
constexpr float ProfileStep = 280.0f;
constexpr Vector2 ProfileSize{120.0f, 120.0f};
// At a height of 44 the name covers -736 to -780: just under its button, which ends at -730, and
// still above the frame's bottom.
constexpr float ProfileNameY = -758.0f;
constexpr Vector2 ProfileNameSize{260.0f, 44.0f};
constexpr float ProfileNameFont = 32.0f;

// A profile's name as the player knows it: "@" and the last part of its address.
std::string ProfileName(const std::string& address) {
    // An address ending in "/name" gives "@name". Without a slash the whole address follows the
    // "@"; with a slash at the very end only the "@" is left.
    const std::size_t slash = address.find_last_of('/');
    return "@" + (slash == std::string::npos ? address : address.substr(slash + 1));
}

RectLayout At(Vector2 position, Vector2 size) {
    return RectLayout::Point(Centre, Centre, position, size);
}

}  // namespace

SettingsPage& SettingsPageLayout::Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art,
                                        UiScreen& screen) {
    // The page wakes once its controls are made; the buttons reach it through this slot.
    auto page = std::make_shared<SettingsPage*>(nullptr);
    // Filled through references by the element callbacks below and read when the page is wired, so
    // those callbacks have to run before that point.
    Platform::TextLabel* vibrationText = nullptr;
    Platform::TextLabel* ghostText = nullptr;
    GameObject* ghostButton = nullptr;
    Platform::Slider* slider = nullptr;
    // The group has no offset and no size of its own, so the centre-anchored places of its two
    // buttons still count from the screen's centre.
    parts.Element(screen, "vibrationGroup", Group::One, {}, {}, [&](GameObject& group) {
        art.Button(
            group, "vibrationButton", At(VibrationPlace, HalfButtonSize), "ui/button-pill-purple.svg",
            "ui/icon-vibration.svg", "", [page] { (*page)->OnVibrationsButton(); }, &vibrationText);
        // The whole object is kept besides its text, because the page hides the button when it has
        // no ghost setting. The caption is left empty here: ShowButtonText writes it with the
        // current state.
        ghostButton =
            &art.Button(
                    group, "ghostButton", At(GhostPlace, HalfButtonSize), "ui/button-pill-purple.svg",
                    "ui/icon-ghost.svg", "", [page] { (*page)->OnGhostButton(); }, &ghostText)
                 .gameObject();
    });
    parts.Label(screen, "sensitivityCaption", Group::One, SensitivityCaptionPlace, {760.0f, 80.0f},
                SensitivityTerm, ScreenParts::CaptionSize);
    parts.Element(screen, "sensitivitySlider", Group::One, SliderPlace, SliderSize, [&](GameObject& o) {
        o.AddComponent<Platform::Image>(art.sprites().Get("ui/slider-track.svg"));
        Platform::RectTransform& fill = art.Child(o, "Fill", RectLayout::Stretch());
        Platform::Image& knob = art.Picture(o, "Knob", RectLayout::Point({0.0f, 0.5f}, Centre, {}, KnobSize),
                                            "ui/slider-knob.svg");
        // Added after the fill and the knob, which it is handed as its moving parts. Its range is
        // set later, in SettingsPage::Awake.
        slider = &o.AddComponent<Platform::Slider>();
        slider->fillRect = &fill;
        slider->handleRect = knob.gameObject().rectTransform();
    });
    GameObject* soundtrack = &parts
                                  .Button(screen, "soundtrackButton", Group::Two, SoundtrackPlace, ButtonSize,
                                          "ui/button-pill-blue.svg", "ui/icon-soundtrack.svg", SoundtrackTerm,
                                          [page] { (*page)->OnSoundtrack(); })
                                  .gameObject();
    Platform::TextLabel& linkNote =
        parts.Label(screen, "linkNote", Group::Two, LinkNotePlace, LinkNoteSize, "", LinkNoteFont);
    SettingsControls& controls = SettingsControls::Build(parts, art, screen, ControlsTop);
    std::array<GameObject*, SettingsPage::ProfileCount> profiles{};
    std::array<GameObject*, SettingsPage::ProfileCount> profileNames{};
    for (int i = 0; i < SettingsPage::ProfileCount; ++i) {
        // Centres the row on the middle profile: x is -280, 0 and 280. Names 260 wide therefore
        // keep 20 units between them.
        const float x = ProfileStep * static_cast<float>(i - 1);
        profiles[static_cast<std::size_t>(i)] =
            &parts
                 .Button(screen, "profileButton" + std::to_string(i), Group::Two, {x, ProfileY}, ProfileSize,
                         "ui/button-round-yellow.svg", "ui/icon-social.svg", "",
                         [page, i] { (*page)->OnTwitterLink(i); })
                 .gameObject();
        Platform::TextLabel& name = parts.Label(screen, "profileName" + std::to_string(i), Group::Two,
                                                {x, ProfileNameY}, ProfileNameSize, "", ProfileNameFont);
        name.SetText(ProfileName(ProfileAddresses[i]));
        name.shrinkToFit = true;
        profileNames[static_cast<std::size_t>(i)] = &name.gameObject();
    }
    // Comes last, when all the controls exist. The store, the settings, the screens and the slider
    // must be set in this callback, since Awake throws if one of them is missing.
    screen.gameObject().CreateChild("settingsPage", [&](GameObject& o) {
        *page = &o.AddComponent<SettingsPage>();
        SettingsPage& made = **page;
        made.vibrationButtonText = vibrationText;
        made.ghostButtonText = ghostText;
        made.ghostButton = ghostButton;
        made.slider = slider;
        made.progress = &needs.progress;
        made.settings = &needs.settings;
        made.screens = &needs.screens;
        made.sounds = &needs.registry.audioReferences;
        // The page keeps its own copy of the function, so replacing the one on the screens later
        // does not reach it.
        made.openLink = needs.screens.openLink;
        made.soundtrackAddress = SoundtrackAddress;
        made.soundtrackButton = soundtrack;
        made.linkNote = &linkNote;
        made.controls = &controls;
        for (int i = 0; i < SettingsPage::ProfileCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Address, button and name share one index, the same that the button passes to
            // OnTwitterLink, so a button opens the profile named beneath it.
            made.profileAddresses[k] = ProfileAddresses[i];
            made.profileButtons[k] = profiles[k];
            made.profileNames[k] = profileNames[k];
        }
    });
    return **page;
}

}  // namespace Mellop::Core
