#pragma once
// The game's facade over the game services: posts scores, unlocks achievements and keeps the
// player's last known rank per leaderboard for the menus' rank label. One per run: a second copy
// destroys its object.
//
// The rank of the loaded song at its selected difficulty is asked for once the progression store
// is ready and again at every new game (the game manager's OnNewGame) and whenever the song or its
// difficulty changes. A query that fails, or answers without a rank, leaves a stored rank as it
// was; only ranks of 1 or more are stored, and each stored rank raises OnRanksChanged.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/Achievements.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "services/GameServices.h"

namespace Mellop::Core {

class GameManager;
class MusicManager;
class ProgressStore;

class CloudServices : public Platform::Component,
                      public Achievements,
                      public Platform::SingleInstance<CloudServices> {
public:
    // Places a query asks for: the top of the board that the leaderboard page lists.
    static constexpr int QueryPlaces = 5;

    // Wired when the scene is built. Without services nothing is posted and no rank is known.
    std::unique_ptr<GameServices> services;
    GameManager* manager = nullptr;
    const MusicManager* music = nullptr;
    ProgressStore* progress = nullptr;

    Platform::Event<> OnRanksChanged;
    // An answer of scores has arrived (LastScores has it), before the rank it holds is stored.
    Platform::Event<> OnScoresReceived;

    void SubmitScore(const std::string& board, int score, InputKind input = InputKind::Touch);
    void UnlockAchievement(const std::string& id) override;
    void LoadScores(const std::string& leaderboardID);
    void LoadCurrentGameScores();
    bool GetRank(const std::string& leaderboardID, int& rank) const;
    // The leaderboard of the loaded song at its selected difficulty; empty without one.
    std::string CurrentLeaderboardID() const;
    // The last answer of a board's query (what the leaderboard page lists); none before one.
    const LeaderboardScores* LastScores(const std::string& leaderboardID) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence WatchSequence();

    std::set<std::string> leaderboards_;
    std::map<std::string, int> ranks_;
    std::map<std::string, LeaderboardScores> lastScores_;
    Platform::ListenerId newGameListener_ = 0;
    Platform::ListenerId songListener_ = 0;
};

}  // namespace Mellop::Core
