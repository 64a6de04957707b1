#pragma once
// The results on Home and beside the best on the end screen: the best-score card that trails the
// catcher (HighScoreDisplay, the catcher's follower) and the rank labels (a leaderboard button on
// Home, a plain label on the end screen). Part of the results' assembly.
namespace Mellop::Platform {
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class CloudServices;
class GameManager;
class HighScoreDisplay;
class MusicManager;
class RankButton;
class SaveSystem;
class ScreenParts;
class UiManager;

// What Home's card and the ranks need: references are required, pointers optional.
struct ResultsHomeNeeds {
    Platform::Scene& scene;
    // Home and the game end screen they are laid on; Home's rank opens its leaderboard.
    UiManager& screens;
    SaveSystem& saveSystem;
    MusicManager& music;
    GameManager& manager;
    // The game services; null: the rank stays unknown.
    CloudServices* cloud = nullptr;
    // The catcher the card trails; null: nobody follows it.
    Catcher* catcher = nullptr;
};

// What Home's card and the ranks hand on: Home's rank button and the card.
struct ResultsHomeParts {
    RankButton* rankButton = nullptr;
    HighScoreDisplay* highScoreDisplay = nullptr;
};

class ResultsHome {
public:
    // The pieces are made of `parts` (its sprites give the card's art).
    static ResultsHomeParts Build(const ResultsHomeNeeds& needs, ScreenParts& parts);
};

}  // namespace Mellop::Core
