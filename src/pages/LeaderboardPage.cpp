/*
 * Shows one leaderboard at a time and redraws it from the last answer the cloud services hold.
 * Show picks the board, asks for fresh scores and draws what is already known; when an answer
 * arrives later, the handler added in Awake draws again if the page is open. The board id kept by
 * Show ties these steps together, since Refresh looks up both scores and rank by it. The open flag
 * keeps the show and hide transitions from being started twice in a row.
 */
#include "pages/LeaderboardPage.h"

#include "core/ExtensionMethods.h"
#include "core/ProgressStore.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/TextLabel.h"
#include "services/CloudServices.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {

void LeaderboardPage::Show(std::optional<TrackDifficulty> difficulty) {
    const TrackData* track = music != nullptr ? music->track() : nullptr;
    // A difficulty given by the caller wins; the stored selection only fills the gap, and without
    // progress it stays unset.
    if (!difficulty && progress != nullptr) {
        difficulty = progress->CurrentSongSelectedDifficulty();
    }
    std::string id;
    // The track's own board needs both a track and a difficulty. If either is missing, the
    // services' current board is used instead.
    if (cloud != nullptr) {
        id = difficulty && track != nullptr ? track->GetLeaderboardID(*difficulty)
                                            : cloud->CurrentLeaderboardID();
    }
    // A missing cloud also ends here, as the id then stays empty, so the code below may use cloud
    // unchecked. Returning early leaves the previous board and the open state untouched.
    if (id.empty()) {
        Platform::Log::Info("No leaderboard for the loaded song");
        return;
    }
    board_ = id;
    if (songLabel != nullptr && track != nullptr) {
        std::string text = track->songName;
        if (difficulty) {
            text.append(" ").append(
                Platform::Localization::Get(ExtensionMethods::GetDisplayName(*difficulty, false)));
        }
        songLabel->SetText(text);
    }
    // The request goes out first, then the rows are drawn from whatever answer is already held, so
    // the page need not wait for the new one.
    cloud->LoadScores(board_);
    Refresh();
    // Calling Show on an open page switches the board without running the transition again.
    if (!open_ && page != nullptr) {
        page->StartShowing();
    }
    open_ = true;
}

void LeaderboardPage::OnClose() {
    // Both the close button and CloseOverlay come through here, so a second call must do nothing.
    if (!open_) {
        return;
    }
    open_ = false;
    if (page != nullptr) {
        page->StartHiding();
    }
}

void LeaderboardPage::Awake() {
    // The rows change only when an answer arrives, so the page redraws them then, not every frame.
    if (cloud != nullptr) {
        cloud->OnScoresReceived.Add([this] {
            if (open_) {
                Refresh();
            }
        });
    }
}

const char* LeaderboardPage::InputTerm(InputKind kind) {
    switch (kind) {
        case InputKind::Touch:
            return TouchTerm;
        case InputKind::Keys:
            return KeysTerm;
        case InputKind::Gamepad:
            return GamepadTerm;
    }
    return TouchTerm;
}

// Needs a cloud: Show gets this far only with one, and Awake adds its handler only when there is
// one.
void LeaderboardPage::Refresh() {
    const LeaderboardScores* answer = cloud->LastScores(board_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string place;
        std::string rank;
        std::string score;
        bool player = false;
        // Rows past the end of the answer are written with empty texts, which wipes entries left
        // from a longer list. With no answer, or an empty one, the first row carries the "no
        // scores" text.
        if (answer != nullptr && i < answer->top.size()) {
            const LeaderboardEntry& e = answer->top[i];
            std::string name = e.isPlayer ? Platform::Localization::Get(PlayerTerm) : e.name;
            if (e.isPlayer && e.input) {
                name.append(" (").append(Platform::Localization::Get(InputTerm(*e.input))).append(")");
            }
            // With a column of its own the place stands right-aligned, so the names line up.
            place = i < places.size() ? name : std::to_string(e.rank) + ".  " + name;
            // Rank 3 with place labels gives "3." in the place column and the bare name beside it;
            // without them the name label reads "3.  " and the name.
            rank = std::to_string(e.rank) + ".";
            score = Platform::NumberFormat::N0(e.score);
            player = e.isPlayer;
        } else if (i == 0) {
            place = Platform::Localization::Get(NoScoresTerm);
        }
        rows[i]->SetText(place);
        rows[i]->SetColor(player ? playerColor : rowColor);
        if (i < places.size()) {
            places[i]->SetText(rank);
            places[i]->SetColor(player ? playerColor : rowColor);
        }
        if (i < scores.size()) {
            scores[i]->SetText(score);
            scores[i]->SetColor(player ? playerColor : rowColor);
        }
    }
    if (rankLabel == nullptr) {
        return;
    }
    // The value is used only when GetRank returns true; otherwise the label says there is no rank.
    int rank = -1;
    if (!cloud->GetRank(board_, rank)) {
        rankLabel->SetText(Platform::Localization::Get(NoRankTerm));
        return;
    }
    rankLabel->SetText(Platform::Localization::Filled(Platform::Localization::Get(RankTerm), RankMark,
                                                      Platform::NumberFormat::N0(rank)));
}

}  // namespace Mellop::Core
