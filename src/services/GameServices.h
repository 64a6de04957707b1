#pragma once
// The platform's game services as the game uses them: leaderboards per song and difficulty, and
// achievements by key. A phone build puts the platform's own services behind it; the desktop keeps
// them in a local file (LocalGameServices).
//
// Submissions and unlocks are fire and forget. A scores query answers through its callback on the
// frame thread, once, possibly later; a failed query answers with `success` false and no rank.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/InputKind.h"

namespace Mellop::Core {

struct LeaderboardEntry {
    std::string name;
    int score = 0;
    int rank = 0;  // 1 = first place
    bool isPlayer = false;
    // What the player's score was made with, where the board keeps it (the player's entry only).
    std::optional<InputKind> input;
};

struct LeaderboardScores {
    bool success = false;
    // The player's own place, -1 when the player has no score on the board.
    int playerRank = -1;
    int playerScore = 0;
    // The first places, best first.
    std::vector<LeaderboardEntry> top;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    // `input`: what the score was made with, kept beside it where the board can.
    virtual void SubmitScore(const std::string& board, int score, InputKind input) = 0;
    void SubmitScore(const std::string& board, int score) { SubmitScore(board, score, InputKind::Touch); }
    virtual void UnlockAchievement(const std::string& id) = 0;
    // Asks for the first `count` places of `board` and the player's own.
    virtual void LoadScores(const std::string& board, int count,
                            std::function<void(const LeaderboardScores&)> done) = 0;
    virtual bool IsUnlocked(const std::string& id) const = 0;
};

}  // namespace Mellop::Core
