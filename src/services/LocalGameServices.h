#pragma once
// The game services on a desktop: the player's best score per leaderboard and the unlocked
// achievements live in one JSON file in the data directory, replaced whole on every change through
// the safe file replacer. Each board is seeded with rival scores given at construction (they are
// not written), so that a rank means something on a device with one player.
//
// File: {"scores": {"<board>": <best score>, ...}, "inputs": {"<board>": "touch"|"keys"|"gamepad",
// ...}, "achievements": ["<key>", ...]}; "inputs" (what each best was made with) may be missing, as
// in the files written before it was kept: those bests were made by touch. A file that is
// larger than MaxFileBytes, is not a regular file (a directory, a FIFO, a device: never waited
// on), cannot be read, is not JSON or has another shape is renamed aside (its name +
// ".unreadable"; the one set aside before becomes ".unreadable.1", and so on, the newest
// MaxSetAside kept) with one logged error saying what it is, and the services start empty; a
// missing file is a first start. A failed write logs one error and keeps the values in memory.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/GameServices.h"

namespace Mellop::Core {

struct RivalScore {
    std::string name;
    int score = 0;
};

class LocalGameServices : public GameServices {
public:
    static constexpr std::uintmax_t MaxFileBytes = 256 * 1024;
    static constexpr const char* FileName = "leaderboards.json";
    static constexpr const char* PlayerName = "You";
    // Bad files kept for a look, as the save keeps its unreadable ones.
    static constexpr int MaxSetAside = 3;

    LocalGameServices(std::filesystem::path file, std::map<std::string, std::vector<RivalScore>> rivals);

    using GameServices::SubmitScore;
    void SubmitScore(const std::string& board, int score, InputKind input) override;
    void UnlockAchievement(const std::string& id) override;
    // Answers at once.
    void LoadScores(const std::string& board, int count,
                    std::function<void(const LeaderboardScores&)> done) override;
    bool IsUnlocked(const std::string& id) const override { return achievements_.contains(id); }

    // The player's best on a board; -1 without one.
    int BestScore(const std::string& board) const;
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    // Where a bad file goes: ".unreadable" for the newest, ".unreadable.N" for the N-th older.
    std::filesystem::path AsidePath(int older) const;
    bool Parse(const std::string& text);
    void Write() const;

    std::filesystem::path file_;
    std::map<std::string, std::vector<RivalScore>> rivals_;
    std::map<std::string, int> scores_;
    std::map<std::string, InputKind> inputs_;
    std::set<std::string> achievements_;
};

}  // namespace Mellop::Core
