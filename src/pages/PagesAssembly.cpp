/*
 * Fills the songs, themes, settings and home canvases, which the screen controller must already
 * hold, with their page contents. Each canvas goes through AddTo, which reopens it, runs a layout
 * builder and finishes it again. The three page components are then stored in the screen
 * controller and also returned to the caller. Home gets no page component, only two labels that
 * follow the current song.
 */
#include "pages/PagesAssembly.h"

#include "core/MasterManager.h"
#include "pages/PageArt.h"
#include "pages/SettingsPage.h"
#include "pages/SettingsPageLayout.h"
#include "pages/SongNameDisplay.h"
#include "pages/SongsPageLayout.h"
#include "pages/SongsPageManager.h"
#include "pages/ThemePageManager.h"
#include "pages/ThemesPageLayout.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "services/AppIcon.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;

constexpr Platform::Vector2 SongNamePlace{0.0f, 455.0f};
constexpr Platform::Vector2 SongNameSize{900.0f, 70.0f};
constexpr float SongNameFont = 50.0f;
constexpr Platform::Vector2 DifficultyPlace{0.0f, 168.0f};
constexpr Platform::Vector2 DifficultySize{600.0f, 60.0f};
constexpr float DifficultyFont = 44.0f;

// Adds to a finished screen: it is put back on screen, given `add`, and finished again so the new
// elements slide with the rest.
template <typename Add>
auto AddTo(UiScreen& screen, Add&& add) {
    // The order matters: Show first, then the new elements, then Finish, which has to see them.
    screen.Show();
    // `add` must return a reference to something that outlives this call, because its address is
    // returned. The lambdas below spell out a reference return type for this reason; a plain
    // `auto` return would yield a copy.
    auto& made = add();
    ScreenParts::Finish(screen);
    return &made;
}

// The label starts empty and is written by a SongNameDisplay on a child object. `type` decides
// whether that shows the name or the difficulty.
void SongLabel(const PagesNeeds& needs, ScreenParts& parts, SongNameDisplay::DisplayType type,
               const char* name, Platform::Vector2 at, Platform::Vector2 size, float font) {
    Platform::TextLabel& label = parts.Label(*needs.screens.homeCanvas, name, Group::One, at, size, "", font);
    ScreenParts::Outline(label);  // over the theme's art
    label.gameObject().CreateChild("display", [&](GameObject& o) {
        auto& display = o.AddComponent<SongNameDisplay>();
        display.displayType = type;
        display.txt = &label;
        // The display keeps pointers, so the manager, music and progress must outlive the label.
        display.manager = &needs.manager;
        display.music = &needs.music;
        display.progress = &needs.progress;
    });
}

}  // namespace

PagesParts PagesAssembly::Build(const PagesNeeds& needs) {
    const AudioReferences* sounds = &needs.registry.audioReferences;
    ScreenParts parts(needs.sprites, sounds, needs.haptics);
    PageArt art(needs.sprites, sounds, needs.haptics);
    UiManager& ui = needs.screens;
    AppIcon::Reset();

    SongsPageManager* songs = AddTo(*ui.songsCanvas, [&]() -> SongsPageManager& {
        return SongsPageLayout::Build(needs, parts, art, *ui.songsCanvas);
    });
    ThemePageManager* themes = AddTo(*ui.themesCanvas, [&]() -> ThemePageManager& {
        return ThemesPageLayout::Build(needs, parts, art, *ui.themesCanvas);
    });
    SettingsPage* settings = AddTo(*ui.settingsCanvas, [&]() -> SettingsPage& {
        return SettingsPageLayout::Build(needs, parts, art, *ui.settingsCanvas);
    });
    // These are set after all three layouts have run, so a layout cannot find the pages of this
    // build through the screen controller.
    ui.songsPageManager = songs;
    ui.themePageManager = themes;
    ui.settingsPage = settings;

    // Both labels are added in one AddTo call, so Home is reopened and finished once. The canvas
    // is returned only because AddTo needs a reference; the result is dropped.
    AddTo(*ui.homeCanvas, [&]() -> UiScreen& {
        SongLabel(needs, parts, SongNameDisplay::DisplayType::Name, "songName", SongNamePlace, SongNameSize,
                  SongNameFont);
        SongLabel(needs, parts, SongNameDisplay::DisplayType::Difficulty, "songDifficulty", DifficultyPlace,
                  DifficultySize, DifficultyFont);
        return *ui.homeCanvas;
    });
    return PagesParts{songs, themes, settings};
}

}  // namespace Mellop::Core
