/*
 * Keeps a label in step with the session's level. Awake checks the wiring and subscribes, each
 * level change rebuilds the caption, and OnDestroy unsubscribes.
 */
#include "hud/LevelDisplay.h"

#include <stdexcept>

#include "core/GameSession.h"
#include "core/MusicClock.h"
#include "core/TrackData.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

std::string LevelDisplay::Caption(int level, int rounds) {
    // With 5 rounds, level 4 is numbered, 5 is the last and 6 is past the end.
    if (level > rounds) {
        return Platform::Localization::Get(SongCompleteTerm);
    }
    if (level == rounds) {
        return Platform::Localization::Get(LastRoundTerm);
    }
    return Platform::Localization::Get(RoundTerm) + " " + std::to_string(level);
}

std::string LevelDisplay::Caption(const GameSession& session, const MusicClock& music) {
    const TrackData* track = music.track();
    // Without a track the count is 0, so level 1 already reads as complete.
    return Caption(session.level, track != nullptr ? static_cast<int>(track->pitchList.size()) : 0);
}

void LevelDisplay::Awake() {
    if (levelText == nullptr || session == nullptr || music == nullptr) {
        throw std::logic_error("LevelDisplay needs its label, the session and the music");
    }
    // Only subscribes: the text is first written at the next level change.
    levelListener_ = session->OnLevelChange.Add([this] { levelText->SetText(Caption(*session, *music)); });
}

void LevelDisplay::OnDestroy() {
    session->OnLevelChange.Remove(levelListener_);
}

}  // namespace Mellop::Core
