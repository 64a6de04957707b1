#pragma once
// One song's entry on the songs page: its title, whether it is owned (music note) or for sale
// (coin and price, a lock and "Locked"), and, while it is highlighted and owned, its four
// difficulty rows. A highlighted owned song's button is `selectedHeight` tall, every other one
// `deselectedHeight` (canvas units).
//
// The flags come from the song's save record on every refresh; a song without a record (one the
// save predates) shows as locked.
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Mellop::Platform {
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class DifficultyRow;
class PlayerProgress;
struct TrackData;

class SongButton : public Platform::Component {
public:
    static constexpr float DefaultDeselectedHeight = 135.0f;
    static constexpr float DefaultSelectedHeight = 600.0f;
    // Seconds the unlock effect stays on the status icon.
    static constexpr float UnlockEffectSeconds = 8.0f;

    Platform::RectTransform* rect = nullptr;
    Platform::Image* bgImage = nullptr;
    Platform::Image* musicIcon = nullptr;
    Platform::Image* coinIcon = nullptr;
    Platform::TextLabel* price = nullptr;
    Platform::TextLabel* title = nullptr;
    Platform::TextLabel* status = nullptr;
    Platform::Image* statusIcon = nullptr;
    Platform::Template unlockParticles;
    Platform::GameObject* difficultyContainer = nullptr;
    Platform::Sprite perfectSprite;
    Platform::Sprite completedSprite;
    Platform::Sprite bgSelected;
    Platform::Sprite bgNotSelected;
    // The highlighted owned song's card, drawn for its open height (none: `bgSelected`).
    Platform::Sprite bgSelectedOpen;
    Platform::Sprite lockedIcon;
    Platform::Sprite bestIcon;
    DifficultyRow* easyButton = nullptr;
    DifficultyRow* normalButton = nullptr;
    DifficultyRow* hardButton = nullptr;
    DifficultyRow* comedyButton = nullptr;
    std::string songName;
    int bestScore = 0;
    bool locked = true;
    bool selected = false;
    bool hasCompleted = false;
    bool hasPerfected = false;
    const TrackData* myTrack = nullptr;
    float deselectedHeight = DefaultDeselectedHeight;
    float selectedHeight = DefaultSelectedHeight;

    const PlayerProgress* progress = nullptr;

    float MyHeight() const { return selected && !locked ? selectedHeight : deselectedHeight; }

    void SetUpButton(const TrackData& track);
    void UpdateButton();
    // The rows and the status line alone.
    void UpdateDifficultySelection();
    // The unlock effect where the status icon stands (beside it: an owned song hides the icon).
    void OnBuy();

    void Start() override;

private:
    Platform::Sequence WaitForStore();
};

}  // namespace Mellop::Core
