#pragma once
// Starts and leaves practice runs (core/PracticeRun): the end screen offers the round that ended
// the game, the songs page any round of a song up to the furthest the player has reached on a
// difficulty. A run plays on the gameplay screen until the player leaves it (the practice HUD's
// button, or home from the pause overlay), and leaving goes back to the screen it came from, with
// the song and the difficulty that were in force before it.
//
// The furthest round reached: every round of a difficulty the player has completed; otherwise
// the furthest a game on it reached since the game started, and at least the first once it has a
// best score (the save keeps no count of rounds).
#include <map>
#include <string>
#include <utility>

#include "core/PracticeRun.h"
#include "core/TrackDifficulty.h"
#include "core/UIScene.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Core {

class GameManager;
class GameSession;
class MusicManager;
class PlayerProgress;
class UiManager;
struct TrackData;

// A scene component: it listens to the manager's end screens from Awake to OnDestroy.
class PracticeMode : public Platform::Component {
public:
    // The offer's words, as the translation tables hold them, and filled in for round `round`
    // (0 the first) in the current language.
    static constexpr const char* RoundTerm = "Practise round #ROUND#";
    static std::string RoundCaption(int round);

    // Everything must outlive the practice mode.
    PracticeMode(PracticeRun& run, UiManager& screens, MusicManager& music, GameManager& manager,
                 GameSession& session, const PlayerProgress& progress);

    void Awake() override;
    void OnDestroy() override;

    // Practice of round `round` (0 the first) of `song` on `difficulty`, from screen `from`;
    // false when it cannot start now (a run already on, a screen sliding, a clip of the song
    // broken): nothing changes then.
    bool Start(const TrackData& song, TrackDifficulty difficulty, int round, UIScene from);
    // Leaves the run back to where it came from; false when none runs or the screen cannot change
    // now. The pause overlay's home calls it first (through UiManager::leavePractice).
    bool Leave();
    // The next speed (100, 90, 75, 50 %, then 100 again), in force at once.
    void NextSpeed();

    // The round the last game over ended in (0 the first), and whether one ended in a game over
    // (a completed song, or none yet: false).
    bool offersLastRound() const { return lastRoundOffered_; }
    int lastRound() const { return lastRound_; }
    // The song and difficulty of that game (none before a game has ended).
    const TrackData* lastSong() const { return lastSong_; }
    TrackDifficulty lastDifficulty() const { return lastDifficulty_; }
    // How many rounds of `song` on `difficulty` can be practised: the furthest reached (0: none).
    int RoundsReached(const TrackData& song, TrackDifficulty difficulty) const;

    const PracticeRun& run() const { return run_; }

private:
    // A game's end screen is due: the round it ended in is offered (after a game over) and
    // counts as reached.
    void OnShowEndScreen();

    PracticeRun& run_;
    UiManager& screens_;
    MusicManager& music_;
    GameManager& manager_;
    GameSession& session_;
    const PlayerProgress& progress_;
    // What was in force before the run, put back when it is left.
    const TrackData* songBefore_ = nullptr;
    TrackDifficulty difficultyBefore_ = TrackDifficulty::Easy;
    // The furthest round (1 the first) a game has reached, per song and difficulty, this run.
    std::map<std::pair<std::string, TrackDifficulty>, int> reached_;
    bool lastRoundOffered_ = false;
    int lastRound_ = 0;
    const TrackData* lastSong_ = nullptr;
    TrackDifficulty lastDifficulty_ = TrackDifficulty::Easy;
    Platform::ListenerId endListener_ = 0;
};

}  // namespace Mellop::Core
