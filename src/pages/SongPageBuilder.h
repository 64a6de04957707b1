#pragma once
// The column of song buttons on the songs page, one per song of the game data in its order, and
// their layout: buttons stack down from the top of `container` with `gap` between them, and the
// container is as tall as all of them plus `BottomRoom` (so the last button can scroll up past the
// page's buttons at the bottom).
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

class PlayerProgress;
class SongButton;
struct TrackData;

class SongPageBuilder : public Platform::Component {
public:
    static constexpr float BottomRoom = 275.0f;
    static constexpr float DefaultGap = 20.0f;

    // Built with the page, one per song of GameData.tracks, in that order.
    std::vector<SongButton*> spawnedSongButtons;
    Platform::RectTransform* container = nullptr;
    float gap = DefaultGap;
    const PlayerProgress* progress = nullptr;

    void PositionButtons(const TrackData* selectedTrack);
    // The first button whose song has the record name of `track`; none when there is none.
    SongButton* GetSelectedButton(const TrackData& track) const;
    SongButton* GetSelectedButton(const std::string& assetName) const;

    void Start() override;

private:
    Platform::Sequence MarkSavedSong();
};

}  // namespace Mellop::Core
