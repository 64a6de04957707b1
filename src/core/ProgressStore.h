#pragma once
// What the round rules and the music manager read and change of the progression store (SaveSystem)
// and its save record.
#include <optional>
#include <string>

#include "core/TrackDifficulty.h"
#include "platform/Event.h"

namespace Mellop::Core {

class ProgressStore {
public:
    virtual ~ProgressStore() = default;
    // True once the save is loaded or built; readers poll it once per frame until then.
    virtual bool initiated() const = 0;
    // The `selected` difficulty of the current song's save record; nothing when it has none.
    virtual std::optional<TrackDifficulty> CurrentSongSelectedDifficulty() const = 0;
    // The saved `selectedTheme`, an index into GameData.themes.
    virtual int SelectedTheme() const = 0;
    // The saved `vibrationEnabled` setting.
    virtual bool VibrationEnabled() const = 0;
    // The saved `latencyCompensation`: the player's audio latency, seconds of song time.
    virtual float LatencyCompensation() const = 0;
    // The saved `selectedSong`: the asset name of the song last chosen; empty when there is none.
    virtual std::string SelectedSong() const = 0;
    // Adds one to the saved play count `plays` (in memory; the game saves at its own points).
    virtual void AddPlay() = 0;
    // Fired when a song's selected difficulty changes.
    virtual Platform::Event<>& OnSongDataUpdated() = 0;
};

}  // namespace Mellop::Core
