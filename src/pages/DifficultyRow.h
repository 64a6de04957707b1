#pragma once
// One difficulty's row inside a song button: its name, the five stars and the best score earned
// on it, the perfect badge, a padlock while it is closed, and the background that marks the
// song's selected difficulty. Closed rows are drawn at 0.3 alpha (colours kept); their score reads
// "0" and their stars keep the sprites they had.
#include <array>
#include <string>

#include "core/TrackDifficulty.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace Mellop::Platform {
class ColorTarget;
class Image;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class PlayerProgress;
class SongButton;
class SongDifficultyButton;
struct TrackData;

class DifficultyRow : public Platform::Component {
public:
    static constexpr int StarCount = 5;
    static constexpr float LockedAlpha = 0.3f;

    SongButton* songButton = nullptr;
    SongDifficultyButton* difficultyButton = nullptr;
    TrackDifficulty myTrackDifficulty = TrackDifficulty::Easy;
    std::array<Platform::Image*, StarCount> starImages{};
    Platform::Image* highScoreIcon = nullptr;
    Platform::Image* padlock = nullptr;
    Platform::Image* bgImage = nullptr;
    Platform::Image* perfect = nullptr;
    Platform::TextLabel* bestLabel = nullptr;
    Platform::TextLabel* scoreText = nullptr;
    Platform::TextLabel* difficultyButtonText = nullptr;
    Platform::Sprite selectedBGSprite;
    Platform::Sprite unselectedBGSprite;
    Platform::Sprite emptyStar;
    Platform::Sprite filledStar;
    Platform::Sprite emptyP;
    Platform::Sprite filledP;
    const TrackData* myTrack = nullptr;
    const PlayerProgress* progress = nullptr;

    void Refresh(const TrackData& track);
    // "Casual", "Normal", "Hard", "Comedy" (in the current language); a value outside the four
    // throws Platform::ArgumentOutOfRangeError.
    std::string GetDifficultyString() const;
    static void SetAlpha(Platform::ColorTarget* graphic, bool unlocked);
};

}  // namespace Mellop::Core
