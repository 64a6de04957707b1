/*
 * Runs practice as a detour from the normal game: Start notes the song and difficulty in force,
 * switches the shared difficulty and begins the run, and Leave ends the round and puts both back.
 * Each of them asks for its screen before changing anything, so a refusal leaves the state alone.
 * Separately, each end screen the manager announces records the round a game got to, which
 * RoundsReached later combines with the saved progress.
 */
#include "ui/PracticeMode.h"

#include <algorithm>
#include <optional>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

PracticeMode::PracticeMode(PracticeRun& run, UiManager& screens, MusicManager& music, GameManager& manager,
                           GameSession& session, const PlayerProgress& progress)
    : run_(run),
      screens_(screens),
      music_(music),
      manager_(manager),
      session_(session),
      progress_(progress) {}

void PracticeMode::Awake() {
    endListener_ = manager_.OnShowEndScreen.Add([this] { OnShowEndScreen(); });
    // The hook holds this object's address, which is why OnDestroy clears it.
    screens_.leavePractice = [this] { return Leave(); };
}

void PracticeMode::OnDestroy() {
    manager_.OnShowEndScreen.Remove(endListener_);
    screens_.leavePractice = nullptr;
}

void PracticeMode::OnShowEndScreen() {
    const TrackData* song = music_.track();
    if (song == nullptr) {
        return;
    }
    // At least 1, so that the clamp below keeps a valid range (0 to 0) when the pitch list is
    // empty. With 5 rounds, a loop of 7 gives round 4, the last.
    const int rounds =
        std::max(1, static_cast<int>(song->GetPitchList(GameManager::currentDifficulty).size()));
    const int round = std::clamp(music_.Loop(), 0, rounds - 1);
    lastRoundOffered_ = !session_.completedSong;
    lastRound_ = round;
    lastSong_ = song;
    lastDifficulty_ = GameManager::currentDifficulty;
    // Counts from 1 where `round` counts from 0: a game over in round 2 of 5 stores 3, a completed
    // song stores 5. A new entry starts at 0, and a shorter game later does not lower it.
    int& reached = reached_[{song->assetName, GameManager::currentDifficulty}];
    reached = std::max(reached, session_.completedSong ? rounds : round + 1);
}

int PracticeMode::RoundsReached(const TrackData& song, TrackDifficulty difficulty) const {
    const int rounds = static_cast<int>(song.GetPitchList(difficulty).size());
    const std::optional<DifficultyProgress> saved =
        progress_.DifficultyProgressOf(song.assetName, difficulty);
    // A difficulty that is locked or has no saved record offers nothing, whatever this run has
    // noted for it.
    if (!saved || !saved->unlocked) {
        return 0;
    }
    if (saved->completed) {
        return rounds;
    }
    const auto found = reached_.find({song.assetName, difficulty});
    const int thisRun = found != reached_.end() ? found->second : 0;
    // A best score with no game noted this run gives 1. The outer min keeps the answer at 0 for a
    // song with no rounds on this difficulty.
    return std::min(rounds, std::max(thisRun, saved->best > 0 ? 1 : 0));
}

std::string PracticeMode::RoundCaption(int round) {
    std::string text = Platform::Localization::Get(RoundTerm);
    const std::string_view mark = "#ROUND#";
    // Replaces the first mark only, showing round 0 as 1. A translation without the mark is
    // returned as it stands.
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), std::to_string(round + 1));
    }
    return text;
}

bool PracticeMode::Start(const TrackData& song, TrackDifficulty difficulty, int round, UIScene from) {
    if (run_.active) {
        return false;
    }
    if (const std::optional<std::string> refusal = music_.StartRefusal()) {
        Platform::Log::Error(*refusal);
        return false;
    }
    if (!screens_.RequestScene(UIScene::Gameplay)) {
        return false;
    }
    // Noted before the lines below overwrite the difficulty and start the run, because Leave
    // restores from these two.
    songBefore_ = music_.track();
    difficultyBefore_ = GameManager::currentDifficulty;
    // The round rules' catch window, drop cost and look-ahead are the practised difficulty's.
    GameManager::currentDifficulty = difficulty;
    run_.Begin(song, difficulty, round, from);
    music_.StartPractice();
    return true;
}

bool PracticeMode::Leave() {
    // The screen is requested only when a run is on, so a call outside practice moves nothing.
    if (!run_.active || !screens_.RequestScene(run_.origin)) {
        return false;
    }
    if (GameManager::IsPaused) {
        manager_.Resume();
    }
    // Ends the round as leaving a game does: the catchables in flight end, the music stops.
    manager_.GameOverFromPause();
    run_.End();
    GameManager::currentDifficulty = difficultyBefore_;
    if (songBefore_ != nullptr && songBefore_ != music_.track()) {
        music_.SetTrack(*songBefore_);
    } else if (songBefore_ != nullptr) {
        // The practice may have played another difficulty's rounds: the saved one's again.
        music_.OnSongDataUpdated();
    }
    return true;
}

void PracticeMode::NextSpeed() {
    run_.NextSpeed();
    if (run_.active) {
        music_.ApplyPracticeSpeed();
    }
}

}  // namespace Mellop::Core
