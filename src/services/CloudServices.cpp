/*
 * Keeps the scores and the player's rank for the leaderboard of the current song and difficulty. A
 * new game or a change of song data leads to LoadCurrentGameScores, which works out the board and
 * asks the services for it; the answer is stored per board and then announced by events. Readers
 * take the stored values through GetRank and LastScores. Without services, submissions, unlocks
 * and loads do nothing.
 */
#include "services/CloudServices.h"

#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void CloudServices::Awake() {
    if (!RegisterInstance(this)) {
        gameObject().scene().Destroy(gameObject());
    }
}

void CloudServices::Start() {
    if (instance() != this) {
        return;
    }
    if (manager != nullptr) {
        newGameListener_ = manager->OnNewGame.Add([this] { LoadCurrentGameScores(); });
    }
    StartSequence(WatchSequence());
}

void CloudServices::OnDestroy() {
    // An id of 0 means the listener was never added, as when the object goes before Start or
    // before the store was ready.
    if (manager != nullptr && newGameListener_ != 0) {
        manager->OnNewGame.Remove(newGameListener_);
    }
    if (progress != nullptr && songListener_ != 0) {
        progress->OnSongDataUpdated().Remove(songListener_);
    }
}

Platform::Sequence CloudServices::WatchSequence() {
    // Without a progress store the wait ends at once, and the load below then finds no board and
    // does nothing.
    co_await Platform::WaitUntil{[this] { return progress == nullptr || progress->initiated(); }};
    if (progress != nullptr) {
        songListener_ = progress->OnSongDataUpdated().Add([this] { LoadCurrentGameScores(); });
    }
    // The music takes the saved song once the store is ready.
    co_await Platform::NextFrame{};
    LoadCurrentGameScores();
}

void CloudServices::SubmitScore(const std::string& board, int score, InputKind input) {
    if (services != nullptr) {
        services->SubmitScore(board, score, input);
    }
}

void CloudServices::UnlockAchievement(const std::string& id) {
    if (services != nullptr) {
        services->UnlockAchievement(id);
    }
}

void CloudServices::LoadScores(const std::string& leaderboardID) {
    if (services == nullptr || leaderboardID.empty()) {
        return;
    }
    leaderboards_.insert(leaderboardID);
    services->LoadScores(leaderboardID, QueryPlaces, [this, leaderboardID](const LeaderboardScores& s) {
        if (!s.success) {
            Platform::Log::Info("Scores of " + leaderboardID + " could not be loaded");
            return;
        }
        // Stored before the event is raised, so a listener that calls LastScores already gets the
        // new scores.
        lastScores_[leaderboardID] = s;
        OnScoresReceived.Raise();
        Platform::Log::Info("MY RANK " + std::to_string(s.playerRank));
        Platform::Log::Info("Received " + std::to_string(s.top.size()) + " scores");
        // A rank below 1 is not a place: the scores stay stored, but an earlier rank is kept and
        // no rank change is announced.
        if (s.playerRank < 1) {
            return;
        }
        ranks_[leaderboardID] = s.playerRank;
        OnRanksChanged.Raise();
    });
}

// An empty id means that no board can be named yet, and LoadScores ignores it.
std::string CloudServices::CurrentLeaderboardID() const {
    if (music == nullptr || music->track() == nullptr || progress == nullptr) {
        return {};
    }
    const std::optional<TrackDifficulty> difficulty = progress->CurrentSongSelectedDifficulty();
    if (!difficulty) {
        return {};
    }
    return music->track()->GetLeaderboardID(*difficulty);
}

void CloudServices::LoadCurrentGameScores() {
    LoadScores(CurrentLeaderboardID());
}

// When no rank is known, the caller's variable is left untouched.
bool CloudServices::GetRank(const std::string& leaderboardID, int& rank) const {
    auto it = ranks_.find(leaderboardID);
    if (it == ranks_.end()) {
        return false;
    }
    rank = it->second;
    return true;
}

const LeaderboardScores* CloudServices::LastScores(const std::string& leaderboardID) const {
    auto it = lastScores_.find(leaderboardID);
    return it == lastScores_.end() ? nullptr : &it->second;
}

}  // namespace Mellop::Core
