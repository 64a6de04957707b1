#pragma once
// The leaderboard page: shown over Home, it lists the top places of the loaded song's leaderboard
// at its selected difficulty and the player's own rank, as the last answer of the game services
// has them (it asks again when it opens and follows the answers while open). It is no screen of
// the screen controller: its close button, or Back, takes it away and Home is as it was.
#include <optional>
#include <string>
#include <vector>

#include "core/InputKind.h"
#include "core/TrackDifficulty.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "ui/ScreenOverlay.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class CloudServices;
class MusicManager;
class ProgressStore;
class UiScreen;

class LeaderboardPage : public Platform::Component, public ScreenOverlay {
public:
    static constexpr const char* TitleTerm = "Leaderboard";
    static constexpr const char* RankTerm = "Your rank: #RANK#";
    static constexpr const char* RankMark = "#RANK#";
    static constexpr const char* NoRankTerm = "No rank yet";
    static constexpr const char* NoScoresTerm = "No scores yet";
    // The player's own entry, whatever name the services give it.
    static constexpr const char* PlayerTerm = "You";
    // What the player's best was made with, after the name.
    static constexpr const char* TouchTerm = "touch";
    static constexpr const char* KeysTerm = "keys";
    static constexpr const char* GamepadTerm = "controller";
    static const char* InputTerm(InputKind kind);

    // Wired when the scene is built: the page, its labels (per listed place a place, a name and a
    // score label, the player's own in `playerColor`; without place labels the name label shows
    // the place too) and the game.
    UiScreen* page = nullptr;
    Platform::TextLabel* songLabel = nullptr;
    std::vector<Platform::TextLabel*> places;
    std::vector<Platform::TextLabel*> rows;
    std::vector<Platform::TextLabel*> scores;
    Platform::Color rowColor;
    Platform::Color playerColor;
    Platform::TextLabel* rankLabel = nullptr;
    CloudServices* cloud = nullptr;
    const MusicManager* music = nullptr;
    const ProgressStore* progress = nullptr;

    // Opens the page for the loaded song at a difficulty (none: its selected one); nothing (and a
    // log line) without a leaderboard.
    void Show(std::optional<TrackDifficulty> difficulty = std::nullopt);
    void OnClose();
    bool shown() const { return open_; }
    // The board shown (or last shown); empty before the first.
    const std::string& board() const { return board_; }

    // ScreenOverlay.
    bool overlayOpen() const override { return open_; }
    void CloseOverlay() override { OnClose(); }

    void Awake() override;

private:
    void Refresh();

    bool open_ = false;
    std::string board_;
};

}  // namespace Mellop::Core
