/*
 * Collects what the songs, themes and settings pages hold and show into one JSON object, with one
 * helper per page. Read first checks that the three pages and the loaded player progress are
 * there, and the helpers rely on that check when they take references. Ownership and the saved
 * sensitivity come from the progress, the rest from the pages and the game settings. The menu
 * music's position is a separate query that needs none of the pages.
 */
#include "script/PagesReport.h"

#include "app/Gameplay.h"
#include "audio/MenuAudio.h"
#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/GameTheme.h"
#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "pages/SettingsControls.h"
#include "pages/SettingsPage.h"
#include "pages/SongsPageManager.h"
#include "pages/ThemePageManager.h"
#include "platform/PagedView.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
namespace {

// Turns an absent track into JSON null, so that callers can pass their pointers on unchecked.
nlohmann::json NameOf(const TrackData* track) {
    return track != nullptr ? nlohmann::json(track->assetName) : nlohmann::json(nullptr);
}

nlohmann::json TextOf(const Platform::TextLabel* label) {
    return label != nullptr ? nlohmann::json(label->text()) : nlohmann::json(nullptr);
}

nlohmann::json Songs(const SongsPageManager& page, const PlayerProgress& progress) {
    nlohmann::json songs;
    const TrackData* track = page.selectedTrack;
    songs["highlighted"] = NameOf(track);
    songs["loaded"] = NameOf(page.loadedTrack);
    songs["price"] = track != nullptr ? nlohmann::json(track->price) : nlohmann::json(nullptr);
    // With no song highlighted this reports true, and the null test must come first because the
    // name is read from the track.
    songs["locked"] = track == nullptr || !progress.SongUnlocked(track->assetName);
    songs["count"] = TextOf(page.songCountText);
    songs["menuLoop"] = NameOf(page.menuLoopTrack);
    songs["adOfferPops"] = page.adOfferPops;
    // Empty in two cases, no highlighted song or no difficulty recorded for it, and both end up as
    // null below.
    const auto selected =
        track != nullptr ? progress.SelectedDifficultyForSong(track->assetName) : std::nullopt;
    // The enum's value is the index into the names, so the two must keep the same order.
    songs["selectedDifficulty"] =
        selected ? nlohmann::json(TrackDifficultyNames[static_cast<std::size_t>(*selected)])
                 : nlohmann::json(nullptr);
    return songs;
}

nlohmann::json Themes(const ThemePageManager& page, const PlayerProgress& progress) {
    nlohmann::json themes;
    const GameTheme* theme = page.selectedTheme;
    themes["current"] = theme != nullptr ? nlohmann::json(theme->assetName) : nlohmann::json(nullptr);
    themes["index"] = page.selectedThemeIndex;
    themes["page"] = page.horizontalScrollSnap->currentPage();
    themes["price"] = theme != nullptr ? nlohmann::json(theme->price) : nlohmann::json(nullptr);
    // As for the songs, no selected theme counts as locked.
    themes["locked"] = theme == nullptr || !progress.ThemeUnlocked(theme->assetName);
    themes["count"] = TextOf(page.themeCountText);
    themes["adOfferPops"] = page.adOfferPops;
    return themes;
}

nlohmann::json Settings(const SettingsPage& page, const Gameplay& game) {
    nlohmann::json settings;
    settings["vibration"] = TextOf(page.vibrationButtonText);
    // Three separate sources follow: the slider's position, the multiplier in the game's settings
    // and the one in the player's progress. A script can compare them to see whether a change has
    // reached each place.
    settings["slider"] = page.slider->value();
    settings["sensitivity"] = game.settings->touchMultiplier;
    settings["saved"] = game.playerProgress->TouchMultiplier();  // Read answers only once it is loaded
    // The keys' and the controller's lines as shown (none while the link note stands in their place).
    nlohmann::json controls = nlohmann::json::array();
    if (page.controls != nullptr && page.controls->gameObject().activeSelf()) {
        for (const Platform::TextLabel* line : page.controls->lines) {
            controls.push_back(TextOf(line));
        }
    }
    settings["controls"] = controls;
    return settings;
}

}  // namespace

nlohmann::json PagesReport::Read(const Gameplay& game) {
    // All or nothing: a single absent page, or progress that is not yet initiated, makes the whole
    // answer null. The pointer to the progress is tested before initiated() is called on it.
    if (game.pages.songsPage == nullptr || game.pages.themesPage == nullptr ||
        game.pages.settingsPage == nullptr || game.playerProgress == nullptr ||
        !game.playerProgress->initiated()) {
        return nullptr;
    }
    nlohmann::json pages;
    pages["songs"] = Songs(*game.pages.songsPage, *game.playerProgress);
    pages["themes"] = Themes(*game.pages.themesPage, *game.playerProgress);
    pages["settings"] = Settings(*game.pages.settingsPage, game);
    return pages;
}

double PagesReport::MenuMusicSeconds() {
    MenuAudio* menu = MenuAudio::instance();
    // The instance is tested before its source is touched, and a source without a clip has no
    // frequency to divide by.
    if (menu == nullptr || menu->musicSource().clip() == nullptr) {
        return 0.0;
    }
    // The position counts samples and the frequency is samples per second: 66150 at 44100 gives
    // 1.5 seconds. The cast keeps the fraction.
    return menu->musicSource().position() / static_cast<double>(menu->musicSource().clip()->frequency());
}

}  // namespace Mellop::Core
