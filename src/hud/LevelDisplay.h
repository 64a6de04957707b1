#pragma once
// The HUD label that names the round in play: "Round 3", "Last Round" in the song's last round,
// "Song Complete" past it. The round count is the length of the song record's pitch list (its
// Normal list, which sets the rounds the player is shown). Words are terms of the translation
// tables.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class GameSession;
class MusicClock;

class LevelDisplay : public Platform::Component {
public:
    static constexpr const char* RoundTerm = "Round";
    static constexpr const char* LastRoundTerm = "Last Round";
    static constexpr const char* SongCompleteTerm = "Song Complete";

    // Wired when the label is built.
    Platform::TextLabel* levelText = nullptr;
    GameSession* session = nullptr;
    MusicClock* music = nullptr;

    // The caption of round `level` (1 in the first) of a song of `rounds` rounds, translated.
    static std::string Caption(int level, int rounds);
    // The caption of the session's round in the song the music holds.
    static std::string Caption(const GameSession& session, const MusicClock& music);

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::ListenerId levelListener_ = 0;
};

}  // namespace Mellop::Core
