/*
 * Assembles a new player's save in memory and returns it without writing anything. Song records
 * come first because the drawn index then unlocks one of them, and the themes follow. The song is
 * drawn before the themes are shuffled, so swapping the two steps changes which save a given
 * random state produces.
 */
#include "persistence/FirstSave.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/QB.h"
#include "platform/Errors.h"
#include "platform/Random.h"

namespace Mellop::Core {

using Save::SongSaveData;

Save::PlayerSaveData FirstSave::Build(const GameData& gameData, int firstSongChoices,
                                      std::string_view starterTheme) {
    // A negative firstSongChoices becomes a huge size_t in the cast and is refused here as well.
    if (gameData.tracks.size() < static_cast<std::size_t>(firstSongChoices)) {
        // Checked up front so that too few songs fail every time, not only when the draw is high.
        throw Platform::IndexOutOfRangeError(
            "GameData.tracks holds " + std::to_string(gameData.tracks.size()) +
            " songs; a new save draws from the first " + std::to_string(firstSongChoices));
    }
    Save::PlayerSaveData save;
    save.songSaveData.emplace();
    std::vector<SongSaveData>& songs = *save.songSaveData;
    for (const TrackData& track : gameData.tracks) {
        // Tracks that share an assetName get one record, made from the first of them.
        const bool known = std::any_of(songs.begin(), songs.end(), [&](const SongSaveData& entry) {
            return entry.name == track.assetName;
        });
        if (!known) {
            songs.emplace_back(track);
        }
    }
    const int index = Platform::Random::Range(0, firstSongChoices);
    if (save.selectedSong.value_or("").empty()) {
        save.selectedSong = Platform::At(gameData.tracks, index, "GameData.tracks").assetName;
    }
    Platform::At(songs, index, "songSaveData").unlocked = true;

    // Holds indices into gameData.themes, since the save selects a theme by index but unlocks it
    // by name. If themes 1 and 4 qualify and the shuffle gives {4, 1}, selectedTheme is 4 and the
    // list gets themes[4].assetName.
    std::vector<int> firstThemes;
    for (std::size_t i = 0; i < gameData.themes.size(); ++i) {
        if (gameData.themes[i].canBeFirstTheme) {
            firstThemes.push_back(static_cast<int>(i));
        }
    }
    QB::ShuffleList(firstThemes);
    if (!save.unlockedThemeList) {
        const int first = Platform::At(firstThemes, 0, "themes that can be first");
        save.unlockedThemeList =
            std::vector<std::string>{gameData.themes[static_cast<std::size_t>(first)].assetName};
        save.selectedTheme = first;
    }
    save.unlockedThemeList->emplace_back(starterTheme);
    return save;
}

}  // namespace Mellop::Core
