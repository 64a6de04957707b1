/*
 * Scales star thresholds by each rival's share to fill one list per leaderboard identifier. The
 * lists stay in cast order; LocalGameServices sorts them when scores are asked for.
 */
#include "services/RivalBoards.h"

#include <cmath>

#include "core/GameData.h"
#include "core/TrackData.h"

namespace Mellop::Core {

std::map<std::string, std::vector<RivalScore>> RivalBoards::Seed(const GameData& data) {
    constexpr TrackDifficulty Difficulties[] = {TrackDifficulty::Easy, TrackDifficulty::Normal,
                                                TrackDifficulty::Hard, TrackDifficulty::Comedy};
    std::map<std::string, std::vector<RivalScore>> boards;
    for (const TrackData& track : data.tracks) {
        for (TrackDifficulty d : Difficulties) {
            const std::string& board = track.GetLeaderboardID(d);
            // Where songs or difficulties share a board, the first one seeds it; otherwise the
            // cast would appear twice.
            if (board.empty() || boards.contains(board)) {
                continue;
            }
            std::vector<RivalScore>& rivals = boards[board];
            for (const Rival& r : Cast) {
                const int threshold = track.GetStarRatingAmount(d, r.stars);
                // A threshold of 1000 and a share of 1.05 give 1050; rounding keeps a product just
                // under a whole number from losing a point.
                rivals.push_back({r.name, static_cast<int>(std::lround(threshold * r.share))});
            }
        }
    }
    return boards;
}

}  // namespace Mellop::Core
