/*
 * Turns a finished game into a saved result and then plays that result out on the end screen.
 * RecordResult takes a snapshot of the score and the save entry, awards and saves;
 * GameOverSequence consumes the snapshot from result_ and walks through texts, celebration,
 * present screen, star climb and offer. It holds at flags such as completeScreenOpen and
 * overlayOpen until they are cleared, while the blinking labels run as sequences of their own.
 * Awake must run first, since it checks the links and subscribes to the events that start all
 * this.
 */
#include "results/GameEndScreen.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/ExtensionMethods.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/TrackData.h"
#include "core/UIScene.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "results/EndScreenStar.h"
#include "results/PresentScreen.h"
#include "services/CloudServices.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

// The widgets passed to these helpers are optional: a null one is skipped, so callers need no
// check of their own.
void Show(Platform::GameObject* o, bool on) {
    if (o != nullptr) {
        o->SetActive(on);
    }
}
void Show(Platform::TextLabel* label, bool on) {
    if (label != nullptr) {
        label->gameObject().SetActive(on);
    }
}
void Text(Platform::TextLabel* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

}  // namespace

void GameEndScreen::Awake() {
    if (session == nullptr || manager == nullptr || music == nullptr || store == nullptr ||
        gameData == nullptr) {
        throw std::logic_error(
            "GameEndScreen needs the session, the manager, the music, the store and the data");
    }
    manager->OnShowEndScreen.Add([this] { OnShowEndScreen(); });
    // A completed song is awarded at its last note, before the wait for its end screen.
    manager->OnTrackEnd.Add([this] { RecordResult(); });
    // An end screen that never came (a new game or home was asked for in the wait) shows nothing
    // of the next game.
    manager->OnNewGame.Add([this] { result_.reset(); });
    if (screens != nullptr) {
        // Leaving the end screen (home, the next game, a page) ends its sequence: what it had still
        // to show (the climb, an offer) would come up over the screen the player went to.
        sceneListener_ = screens->OnSceneRequested.Add([this](UIScene scene) {
            if (scene != UIScene::GameEnd) {
                StopSequence(run_);
            }
        });
    }
}

void GameEndScreen::OnDestroy() {
    if (screens != nullptr) {
        screens->OnSceneRequested.Remove(sceneListener_);
    }
}

void GameEndScreen::OnShowEndScreen() {
    // A flash can be stopped while its labels are hidden, so both are shown again before the new
    // sequence starts.
    StopSequence(run_);
    StopSequence(bestFlash_);
    StopSequence(completeFlash_);
    Show(bestScoreText, true);
    Show(bestScoreLabel, true);
    run_ = StartSequence(GameOverSequence());
}

void GameEndScreen::CloseOverlay() {
    Show(songsOverlay, false);
    Show(themesOverlay, false);
    // Releases the loop at the end of GameOverSequence, which waits on this flag.
    overlayOpen = false;
}

bool GameEndScreen::bestShowing() const {
    return bestScoreText == nullptr || bestScoreText->gameObject().activeSelf();
}

void GameEndScreen::SetUnlockMessage(const std::string& songName, TrackDifficulty d, bool unlockedHard,
                                     bool unlockedComedy) {
    Text(songPerfectSongName, songName);
    Text(songCompleteSongName, songName);
    message_.clear();
    // Only a finished song can unlock something: Hard leads to the comedy message, Normal to the
    // hard one, and neither appears if it was unlocked before. An empty message_ hides both labels
    // below.
    if (session->perfectSong || session->completedSong) {
        if (d == TrackDifficulty::Hard && !unlockedComedy) {
            message_ = ComedyUnlockedTerm;
        } else if (d == TrackDifficulty::Normal && !unlockedHard) {
            message_ = HardUnlockedTerm;
        }
    }
    for (Platform::TextLabel* label : {difficultyUnlockedCompleteScreen, difficultyUnlockedPerfectScreen}) {
        Show(label, !message_.empty());
        if (!message_.empty()) {
            Text(label, Platform::Localization::Get(message_));
        }
    }
}

void GameEndScreen::Award(const TrackData& song, TrackDifficulty d) {
    if (session->completedSong) {
        store->MarkSongCompleted(d, song);
        if (cloud != nullptr) {
            cloud->UnlockAchievement(song.GetCompletedAchievementID(d));
        }
    }
    // Tested apart from completion, so a song with both flags set gets both marks and both
    // achievements.
    if (session->perfectSong) {
        store->MarkSongPerfected(d, song);
        if (cloud != nullptr) {
            cloud->UnlockAchievement(song.GetPerfectAchievementID(d));
        }
    }
}

void GameEndScreen::SetStars(float rating, int next, bool showNext, bool pop) {
    for (std::size_t k = 0; k < endScreenStars.size(); ++k) {
        // Every star receives the same rating and target; SetStatus decides from the star's number
        // whether it shows them.
        endScreenStars[k]->SetStatus(static_cast<int>(k) + 1, rating, next, showNext, pop);
    }
}

bool GameEndScreen::RecordResult() {
    const TrackData* song = music->track();
    Save::SongSaveData* entry = store->GetSongData();
    // Without a loaded song or its save entry nothing is recorded, and GameOverSequence ends
    // before it shows anything.
    if (song == nullptr || entry == nullptr) {
        Platform::Log::Info("The end screen has no save entry of the loaded song");
        return false;
    }
    Result r;
    r.song = song;
    r.difficulty = entry->selected;
    r.songName = entry->songName;
    r.score = session->score;
    // The old best and the unlock flags must be copied before the high score and the awards below
    // change the entry; the climb and the unlock message depend on the old values.
    r.previousBest = entry->GetDifficultyData(r.difficulty).best;
    r.unlockedHard = entry->unlockedHard;
    r.unlockedComedy = entry->unlockedComedy;

    // Everything is awarded and written before any wait, so a game closed before its end screen
    // or on an overlay keeps it.
    if (r.score > r.previousBest) {
        // Reached only by a strictly higher score. Equalling the best writes nothing, and the end
        // screen does not treat it as a new best either.
        SaveSystem::SetCurrentTrackHighScore(r.difficulty, r.score);
    }
    const std::string& board = song->GetLeaderboardID(r.difficulty);
    if (cloud != nullptr) {
        cloud->SubmitScore(board, r.score, session != nullptr ? session->inputKind : InputKind::Touch);
        Platform::Log::Info("LOAD SCORES: " + board);
        cloud->LoadScores(board);
    }
    Award(*song, r.difficulty);
    // Follows the awards so that this write includes them.
    store->Save();
    // A filled result_ tells GameOverSequence that the song is recorded, so it is not awarded a
    // second time.
    result_ = std::move(r);
    return true;
}

Platform::Sequence GameEndScreen::GameOverSequence() {
    // A game over comes straight here; a completed song was recorded at its last note.
    if (!result_ && !RecordResult()) {
        co_return;
    }
    // Copied into the sequence because the waits below span many frames, in which a new game may
    // reset result_. Emptying it here makes the next game over record afresh.
    const Result r = *result_;
    result_.reset();
    const TrackData* song = r.song;
    const TrackDifficulty d = r.difficulty;
    const int B = r.previousBest;

    Show(difficultyUnlockedCompleteScreen, false);
    Show(difficultyUnlockedPerfectScreen, false);
    Text(scoreLabelText,
         r.songName + " - " + Platform::Localization::Get(ExtensionMethods::GetDisplayName(d, false)));
    Show(songCompleteText, false);

    score_ = r.score;
    const bool newBest = score_ > B;
    // With an old best of 900, a score of 1200 shows 1200 and blinks, while a score of 700 shows
    // 900 and does not.
    shownBest_ = newBest ? score_ : B;
    if (newBest) {
        bestFlash_ = StartSequence(BestFlash());
    }
    Text(scoreText, "- " + Platform::NumberFormat::N0(score_) + " -");
    Text(bestScoreText, Platform::NumberFormat::N0(shownBest_));
    // Counts the stars of the better score, unlike the dance further down, which uses the score of
    // this game.
    stars_ = song->GetStarRating(d, shownBest_);

    // The message reads the flags as they were before the awards set them.
    SetUnlockMessage(r.songName, d, r.unlockedHard, r.unlockedComedy);

    if (bestRect != nullptr) {
        const Platform::Vector2 at = bestRect->anchoredPosition();
        bestRect->SetAnchoredPosition({at.x + 1.0f, at.y});
        co_await Platform::NextFrame{};
        // Restores the position saved before the nudge, so repeated end screens do not shift the
        // label.
        bestRect->SetAnchoredPosition(at);
    }
    if (rankAndScore != nullptr) {
        rankAndScore->Rebuild();
    }

    // Perfect is tested first, so a song that is both perfect and completed gets one celebration.
    // The sequence goes no further until that overlay is dismissed.
    if (session->perfectSong) {
        co_await Celebrate(perfectOverlay, songPerfectParticle, songPerfectParticleContainer);
    } else if (session->completedSong) {
        co_await Celebrate(completeOverlay, songCompleteParticle, songCompleteParticleContainer);
    }
    if (session->completedSong) {
        completeFlash_ = StartSequence(CompleteFlash());
    }

    int next = 0;
    // The stars open on the rating of the old best, which gives the climb its starting point.
    // Without a new best this is also their final state.
    const float p0 = song->GetRatingPercent(d, B, next);
    SetStars(p0, next, true, true);

    if (screens != nullptr && presentScreen != nullptr &&
        score_ >= gameData->scoreThresholdToShowPresentScreen) {
        screens->ShowPresentScreen();
        presentScreen->Show();
        // Checked once per second, so the sequence may go on up to a second after the present
        // screen closes.
        while (screens->presentScreenOpen) {
            co_await Platform::WaitForSeconds{1.0f};
        }
    }

    if (newBest) {
        int next2 = 0;
        const float p1 = song->GetRatingPercent(d, score_, next2);
        float elapsed = 0.0f;
        float p = p0;
        // Lets a frame pass so that the first step of the climb is timed from here and not from
        // the waits above.
        co_await Platform::NextFrame{};
        while (true) {
            elapsed += time().deltaTime();
            // Moves evenly from the old rating to the new one. The clamp makes the last step land
            // on p1 even if the frame overshoots ClimbSeconds.
            const float np = p0 + (p1 - p0) * std::clamp(elapsed / ClimbSeconds, 0.0f, 1.0f);
            // Detects a whole number being passed: going from 2.9 to 3.1 raises the floor from 2
            // to 3, and star 3 pops. If one long frame goes from 2.9 to 4.1, only star 4 pops,
            // though star 3 is turned on as well.
            const bool rose = std::floor(p) < std::floor(np);
            const int popped = static_cast<int>(std::floor(np));
            for (std::size_t k = 0; k < endScreenStars.size(); ++k) {
                const int i = static_cast<int>(k) + 1;
                // The target stays hidden during the climb; the SetStars call after the loop
                // brings it up for the final rating.
                endScreenStars[k]->SetStatus(i, np, next2, false, rose && i == popped);
            }
            p = np;
            // Tested after drawing, so the stars have shown the end value before the loop is left.
            if (elapsed >= ClimbSeconds) {
                break;
            }
            co_await Platform::NextFrame{};
        }
        SetStars(p1, next2, true, true);
        // A pop lasts half a second, so this wait lets the last ones finish before Dance scales
        // the same stars.
        co_await Platform::WaitForSeconds{1.0f};
    }

    // Rates this game's score, not the best: with four stars on show and a two-star game, only
    // stars 1 and 2 dance.
    const int rating = song->GetStarRating(d, score_);
    for (std::size_t k = 0; k < endScreenStars.size(); ++k) {
        endScreenStars[k]->Dance(static_cast<int>(k) + 1, rating);
    }
    store->Save();

    bool songs = true;
    if (!ChooseOffer(songs)) {
        co_return;
    }
    Show(songs ? songsOverlay : themesOverlay, true);
    overlayOpen = true;
    // Ends when CloseOverlay clears the flag.
    while (overlayOpen) {
        co_await Platform::NextFrame{};
    }
}

Platform::Sequence GameEndScreen::Celebrate(Platform::GameObject* overlay, const Platform::Template& particle,
                                            Platform::Transform* container) {
    Show(overlay, true);
    // Set before the wait below, which lasts until something outside this method clears it. A
    // missing overlay does not shorten the wait.
    completeScreenOpen = true;
    if (sounds != nullptr && !sounds->cheerSounds.empty()) {
        AudioController::PlayClip(sounds->GetCheerSound());
    }
    if (particle && container != nullptr) {
        Platform::GameObject& spawned = particle.Instantiate(scene(), {}, &container->gameObject());
        spawned.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The particles are removed after a fixed time, whether or not the overlay is still open.
        scene().Destroy(spawned, ParticleSeconds);
    }
    while (completeScreenOpen) {
        co_await Platform::NextFrame{};
    }
    Show(overlay, false);
}

bool GameEndScreen::ChooseOffer(bool& songs) {
    const bool allThemes = store->GotAllThemes();
    const bool allSongs = store->GotAllSongs();
    const int n = store->saveData.plays;
    // Offers come on even play counts from 6 on (6, 8, 10), and only while a song or a theme is
    // still to be had.
    if (n <= 5 || (allThemes && allSongs) || n % 2 == 1) {
        return false;
    }
    songs = true;
    // The draw happens only when both kinds are still open. With all themes owned, songs keeps its
    // default of true.
    if (!allThemes && !allSongs && Platform::Random::Value() < 0.5f) {
        songs = false;
    }
    const bool seen = store->saveData.seenSongOffer;
    // The first offer overrides the draw: it is for songs and comes as a gift. Later ones switch
    // to themes once all songs are owned.
    if (!seen) {
        manager->showSongGift = true;
        songs = true;
    } else if (allSongs) {
        songs = false;
    }
    // On the first offer the cancel buttons and the balances are hidden in both overlays; later
    // offers show them.
    for (Platform::GameObject* o :
         {getSongsCancelButton, getSongsBalance, getThemesCancelButton, getThemesBalance}) {
        Show(o, seen);
    }
    return true;
}

Platform::Sequence GameEndScreen::BestFlash() {
    // Waits in real time, so the blinking keeps its pace even if game time is slowed or paused.
    co_await Platform::WaitForSecondsRealtime{1.0f};
    for (int k = 0; k < Blinks; ++k) {
        co_await Platform::WaitForSecondsRealtime{BlinkSeconds};
        // The new state is read once from the score and given to both labels, which keeps them in
        // step.
        const bool on = !bestShowing();
        Show(bestScoreText, on);
        Show(bestScoreLabel, on);
    }
    // Ends with both labels visible, whether Blinks is odd or even.
    Show(bestScoreText, true);
    Show(bestScoreLabel, true);
}

Platform::Sequence GameEndScreen::CompleteFlash() {
    co_await Platform::WaitForSecondsRealtime{0.01f};
    for (int k = 0; k < Blinks; ++k) {
        co_await Platform::WaitForSecondsRealtime{BlinkSeconds};
        // The null test is needed here because the argument is evaluated before Show can check the
        // label. GameOverSequence hid the text earlier, so the first blink turns it on.
        Show(songCompleteText, songCompleteText != nullptr && !songCompleteText->gameObject().activeSelf());
    }
    Show(songCompleteText, true);
}

}  // namespace Mellop::Core
