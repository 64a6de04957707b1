/*
 * Keeps best scores, their input kinds and unlocked achievements in memory and mirrors them to one
 * JSON file. The constructor loads that file, so queries are answered from the maps without
 * touching the disk. An accepted score or unlock changes the maps first and then writes all of
 * them out again. Rivals are merged in only while a scores query is answered, which keeps them out
 * of the file.
 */
#include "services/LocalGameServices.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace Mellop::Core {

LocalGameServices::LocalGameServices(std::filesystem::path file,
                                     std::map<std::string, std::vector<RivalScore>> rivals)
    : file_(std::move(file)), rivals_(std::move(rivals)) {
    Load();
}

void LocalGameServices::SubmitScore(const std::string& board, int score, InputKind input) {
    if (board.empty() || score < 0) {
        return;
    }
    // A board's first score is stored even when it is 0. After that only a higher one counts: with
    // a best of 40, another 40 returns here without a write.
    auto [it, added] = scores_.try_emplace(board, score);
    if (!added) {
        if (score <= it->second) {
            return;
        }
        it->second = score;
    }
    // Reached only for a new best, so the kind kept belongs to the score kept.
    inputs_[board] = input;
    Write();
}

void LocalGameServices::UnlockAchievement(const std::string& id) {
    // The insert doubles as the test for a repeated unlock, which is neither logged nor written
    // again.
    if (id.empty() || !achievements_.insert(id).second) {
        return;
    }
    Platform::Log::Info("Achievement " + id + " unlocked");
    Write();
}

void LocalGameServices::LoadScores(const std::string& board, int count,
                                   std::function<void(const LeaderboardScores&)> done) {
    std::vector<LeaderboardEntry> all;
    if (auto r = rivals_.find(board); r != rivals_.end()) {
        for (const RivalScore& rival : r->second) {
            all.push_back({rival.name, rival.score, 0, false, std::nullopt});
        }
    }
    // -1 means no score, so a best of 0 still gets the player a place.
    const int best = BestScore(board);
    if (best >= 0) {
        const auto input = inputs_.find(board);
        all.push_back({PlayerName, best, 0, true, input != inputs_.end() ? input->second : InputKind::Touch});
    }
    // A tie puts the player first: the player's score was reached later, but the rivals are
    // only a backdrop.
    std::stable_sort(all.begin(), all.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.score != b.score ? a.score > b.score : a.isPlayer && !b.isPlayer;
    });
    LeaderboardScores result;
    result.success = true;
    // Equal scores still get different ranks. With rivals at 90 and 50 and a best of 50, the
    // player is 2nd and the second rival 3rd; a count of 1 lists only the 90, yet playerRank is 2.
    // The rank is set before the entry is copied into `top`.
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].rank = static_cast<int>(i) + 1;
        if (all[i].isPlayer) {
            result.playerRank = all[i].rank;
            result.playerScore = all[i].score;
        }
        if (static_cast<int>(i) < count) {
            result.top.push_back(all[i]);
        }
    }
    done(result);
}

int LocalGameServices::BestScore(const std::string& board) const {
    auto it = scores_.find(board);
    return it == scores_.end() ? -1 : it->second;
}

// A missing file or a good one returns from inside the switch; what comes after it handles only
// files that could not be used.
void LocalGameServices::Load() {
    const Platform::FileReader::Result read = Platform::FileReader{}.ReadAll(file_, MaxFileBytes);
    std::string reason;
    switch (read.outcome) {
        case Platform::FileReader::Outcome::Missing:
            return;
        case Platform::FileReader::Outcome::Read:
            if (Parse(std::string(read.bytes.begin(), read.bytes.end()))) {
                return;
            }
            reason = file_.string() + " is not a leaderboard file";
            break;
        case Platform::FileReader::Outcome::TooLarge:
            reason = file_.string() + " is larger than " + std::to_string(MaxFileBytes) + " bytes";
            break;
        case Platform::FileReader::Outcome::Failed:
            // Not a regular file (a directory, a FIFO, a device), or the system refused it.
            reason = read.error;
            break;
    }
    // Parse fills the maps as it goes, so a file that turns bad halfway has left entries behind.
    scores_.clear();
    inputs_.clear();
    achievements_.clear();
    const std::filesystem::path aside = AsidePath(0);
    std::error_code ec;
    // The newest bad file takes the plain name; the older ones move one place along, the oldest
    // beyond MaxSetAside going.
    std::filesystem::remove(AsidePath(MaxSetAside - 1), ec);
    // Goes from the oldest down so that no file is overwritten before it has moved: with
    // MaxSetAside 3, .1 becomes .2, then the plain name becomes .1. Names not in use yet just fail
    // to rename, which is ignored.
    for (int older = MaxSetAside - 1; older > 0; --older) {
        std::filesystem::rename(AsidePath(older - 1), AsidePath(older), ec);
    }
    // From here on ec speaks only for the bad file's own move, the one failure the log line
    // mentions.
    ec.clear();
    std::filesystem::rename(file_, aside, ec);
    Platform::Log::Error("Leaderboards: " + reason + "; set aside as " + aside.filename().string() +
                         (ec ? " failed: " + ec.message() : "") + ", starting empty");
}

std::filesystem::path LocalGameServices::AsidePath(int older) const {
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    if (older > 0) {
        aside += ".";
        aside += std::to_string(older);
    }
    return aside;
}

// One wrong entry rejects the whole text, and the caller must then clear the maps, since earlier
// entries are already in them.
bool LocalGameServices::Parse(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        return false;
    }
    auto scores = j.find("scores");
    auto achievements = j.find("achievements");
    if (scores == j.end() || !scores->is_object() || achievements == j.end() || !achievements->is_array()) {
        return false;
    }
    for (const auto& [board, score] : scores->items()) {
        // Checked at 64 bits before narrowing to int: 2147483648 is rejected instead of wrapping
        // to a negative score.
        if (!score.is_number_integer() || score.get<std::int64_t>() < 0 ||
            score.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return false;
        }
        scores_[board] = score.get<int>();
    }
    if (auto inputs = j.find("inputs"); inputs != j.end()) {
        if (!inputs->is_object()) {
            return false;
        }
        for (const auto& [board, name] : inputs->items()) {
            const std::optional<InputKind> kind =
                name.is_string() ? InputKindNamed(name.get<std::string>()) : std::nullopt;
            if (!kind) {
                return false;
            }
            inputs_[board] = *kind;
        }
    }
    for (const auto& id : *achievements) {
        if (!id.is_string()) {
            return false;
        }
        achievements_.insert(id.get<std::string>());
    }
    return true;
}

void LocalGameServices::Write() const {
    nlohmann::json j;
    j["scores"] = scores_;
    nlohmann::json inputs = nlohmann::json::object();
    // Kinds are stored by name, which has to be one InputKindNamed recognises, or the next Load
    // rejects the file.
    for (const auto& [board, kind] : inputs_) {
        inputs[board] = std::string(InputKindName(kind));
    }
    j["inputs"] = inputs;
    j["achievements"] = achievements_;
    const std::string text = j.dump(2) + "\n";
    std::string error;
    std::error_code ec;
    // This error code is not looked at; what gets logged is the outcome of the replacement below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!Platform::FileReplacer().Replace(
            file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        Platform::Log::Error("Leaderboards: could not write " + file_.string() + ": " + error);
    }
}

}  // namespace Mellop::Core
