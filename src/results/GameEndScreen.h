#pragma once
// The game end screen's controller: when a game ends it shows the song and difficulty, the score
// and the best, awards the result (the best score, the completion and perfection flags that open
// Hard and Comedy, the achievements, the leaderboard post), celebrates a completed or perfect song
// on an overlay, fills the five stars, offers the present screen for a score of at least the
// present threshold, climbs the stars to a new best and may offer the songs or themes page.
//
// Everything that is awarded is applied and written to the save at once when the game ends: at the
// song's last note for a completed song (its end screen follows GameManager::TrackEndDelay later),
// in the frame the screen is asked for after a game over. So quitting before the end screen shows,
// or while an overlay or the present screen is open, keeps the best, the unlocks and the coins
// caught. What the screen shows (the best before, the unlock message) is read before the awards
// are applied, so the message shows the first time only. The save is written again at the end of
// the sequence.
//
// Leaving the end screen ends the sequence: nothing it had still to show comes up elsewhere.
//
// Waits are in game time, the blinks in real time. A new best is a score above the stored best.
#include <optional>
#include <string>
#include <vector>

#include "core/TrackDifficulty.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Template.h"

namespace Mellop::Platform {
class GameObject;
class LayoutGroup;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class CloudServices;
class EndScreenStar;
class GameManager;
class GameSession;
class MusicManager;
class PresentScreen;
class SaveSystem;
class UiManager;
struct GameData;
struct TrackData;

class GameEndScreen : public Platform::Component {
public:
    // Seconds of game time the stars take to climb to a new best, and the seconds of real time of
    // one blink of the best score and of the song-complete caption.
    static constexpr float ClimbSeconds = 2.0f;
    static constexpr float BlinkSeconds = 0.06f;
    static constexpr int Blinks = 200;
    // Seconds of game time a celebration's particles live.
    static constexpr float ParticleSeconds = 10.0f;
    // The words, as the translation tables hold them.
    static constexpr const char* ComedyUnlockedTerm = "COMEDY UNLOCKED!!";
    static constexpr const char* HardUnlockedTerm = "HARD UNLOCKED!!";

    // Wired when the scene is built; the session, the manager, the music, the store and the game
    // data are required.
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    const MusicManager* music = nullptr;
    SaveSystem* store = nullptr;
    const GameData* gameData = nullptr;
    UiManager* screens = nullptr;  // with the present screen: none, no present
    PresentScreen* presentScreen = nullptr;
    CloudServices* cloud = nullptr;  // none: nothing posted
    const AudioReferences* sounds = nullptr;

    Platform::TextLabel* scoreLabelText = nullptr;
    Platform::TextLabel* scoreText = nullptr;
    Platform::TextLabel* bestScoreText = nullptr;
    Platform::TextLabel* bestScoreLabel = nullptr;
    Platform::TextLabel* songCompleteText = nullptr;
    Platform::TextLabel* difficultyUnlockedCompleteScreen = nullptr;
    Platform::TextLabel* difficultyUnlockedPerfectScreen = nullptr;
    Platform::GameObject* perfectOverlay = nullptr;
    Platform::GameObject* completeOverlay = nullptr;
    Platform::GameObject* songsOverlay = nullptr;
    Platform::GameObject* themesOverlay = nullptr;
    Platform::TextLabel* songCompleteSongName = nullptr;
    Platform::TextLabel* songPerfectSongName = nullptr;
    Platform::Template songCompleteParticle;
    Platform::Template songPerfectParticle;
    Platform::Transform* songCompleteParticleContainer = nullptr;
    Platform::Transform* songPerfectParticleContainer = nullptr;
    Platform::GameObject* getSongsCancelButton = nullptr;
    Platform::GameObject* getSongsBalance = nullptr;
    // The same on the themes offer (the songs offer's are getSongs...).
    Platform::GameObject* getThemesCancelButton = nullptr;
    Platform::GameObject* getThemesBalance = nullptr;
    Platform::LayoutGroup* rankAndScore = nullptr;
    Platform::RectTransform* bestRect = nullptr;
    std::vector<EndScreenStar*> endScreenStars;

    bool overlayOpen = false;
    bool completeScreenOpen = false;

    void OnShowEndScreen();
    void CloseCompleteOverlay() { completeScreenOpen = false; }
    void CloseOverlay();

    // What the state report reads of the last result: this game's score, the best shown, the stars
    // it earned and the unlock message (empty: none).
    int shownScore() const { return score_; }
    int shownBest() const { return shownBest_; }
    int stars() const { return stars_; }
    const std::string& message() const { return message_; }
    // Whether the best-score texts show right now (they blink on a new best).
    bool bestShowing() const;

    void Awake() override;
    void OnDestroy() override;

private:
    // A game's result as it stood before its awards were applied.
    struct Result {
        const TrackData* song = nullptr;
        TrackDifficulty difficulty = TrackDifficulty::Easy;
        std::string songName;
        int score = 0;
        int previousBest = 0;
        bool unlockedHard = false;  // the flags before this game's awards
        bool unlockedComedy = false;
    };

    // Applies the game's awards and writes the save, keeping what the screen is to show; false
    // when the loaded song has no save entry.
    bool RecordResult();
    Platform::Sequence GameOverSequence();
    Platform::Sequence BestFlash();
    Platform::Sequence CompleteFlash();
    Platform::Sequence Celebrate(Platform::GameObject* overlay, const Platform::Template& particle,
                                 Platform::Transform* container);
    void SetUnlockMessage(const std::string& songName, TrackDifficulty d, bool unlockedHard,
                          bool unlockedComedy);
    void Award(const TrackData& song, TrackDifficulty d);
    void SetStars(float rating, int next, bool showNext, bool pop);
    bool ChooseOffer(bool& songs);

    Platform::SequenceHandle run_;
    // The blinks of the last end screen: a new one stops them, so that a game over shortly after a
    // completed song does not blink "Song Complete" over "Game Over".
    Platform::SequenceHandle bestFlash_;
    Platform::SequenceHandle completeFlash_;
    Platform::ListenerId sceneListener_ = 0;
    std::optional<Result> result_;  // recorded at the song's end, shown by the end screen
    int score_ = 0;
    int shownBest_ = 0;
    int stars_ = 0;
    std::string message_;
};

}  // namespace Mellop::Core
