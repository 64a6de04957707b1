#pragma once
// The tappable part of one difficulty row of a song button: a press on an open difficulty selects
// it for the song (the store raises OnSongDataUpdated and the page refreshes every button), clicks,
// pops the row and highlights the song. A press on a locked difficulty, or on a song without a
// save record, does nothing at all, not even a sound. Release does nothing.
//
// The pop (ScaleUp) runs on real time: the row grows to `scaleTo` times `startScale` on the
// springy curve cut to [0, 1] over `duration` seconds, then comes back the same way over as long.
#include "core/TrackDifficulty.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

class AudioReferences;
class PlayerProgress;
class SongsPageManager;
struct TrackData;

class SongDifficultyButton : public Platform::Component {
public:
    static constexpr float DefaultScaleTo = 1.2f;
    static constexpr float DefaultDuration = 0.5f;

    TrackDifficulty myDifficulty = TrackDifficulty::Easy;
    const TrackData* myTrack = nullptr;
    // The part that pops; the button's own element unless told otherwise (found when it wakes).
    Platform::RectTransform* rectToScale = nullptr;
    Platform::Vector3 startScale{1.0f, 1.0f, 1.0f};
    float scaleTo = DefaultScaleTo;
    float duration = DefaultDuration;  // seconds of real time, for each half of the pop

    // Wired when the page is built.
    PlayerProgress* progress = nullptr;
    SongsPageManager* page = nullptr;
    const AudioReferences* sounds = nullptr;  // none: silent

    // Called by the row whenever it refreshes.
    void Refresh(const TrackData& track, TrackDifficulty difficulty);
    void OnPointerDown();
    void OnPointerUp() {}
    Platform::Sequence ScaleUp();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetScale(float t, Platform::Vector3 from, Platform::Vector3 to);

    Platform::ListenerId downListener_ = 0;
};

}  // namespace Mellop::Core
