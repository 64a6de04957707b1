#pragma once
// The results on Home and beside the best on the end screen: the best-score card that trails the
// catcher (HighScoreDisplay, the catcher's follower) and the rank labels (a leaderboard button on
// Home, a plain label on the end screen). Part of the results' assembly.
#include "platform/Vector2.h"

namespace Mellop::Platform {
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class CloudServices;
class GameManager;
class HighScoreDisplay;
class MusicManager;
class PlayfieldArea;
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
    // The visible world the card keeps inside; null: it trails the catcher anywhere.
    const PlayfieldArea* area = nullptr;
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

    // The end screen's rank, canvas units from the centre (y up): right of the best (which stands
    // across from it, at -x), each with its caption ("Best", "Rank") above it.
    static constexpr Platform::Vector2 EndRankPlace{220.0f, 40.0f};
    static constexpr Platform::Vector2 RankSize{400.0f, 80.0f};
    static constexpr Platform::Vector2 BestCaptionPlace{-220.0f, 100.0f};
    static constexpr Platform::Vector2 RankCaptionPlace{220.0f, 100.0f};
    static constexpr Platform::Vector2 CaptionSize{400.0f, 50.0f};
    static constexpr float CaptionFont = 44.0f;
    static constexpr const char* RankTerm = "Rank";
};

}  // namespace Mellop::Core
