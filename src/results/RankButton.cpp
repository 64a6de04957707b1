/*
 * Keeps one label in step with the leaderboard rank: Awake puts up the placeholder, Start
 * subscribes to new games and rank changes, and each signal runs RefreshButton, which looks the
 * rank up again.
 */
#include "results/RankButton.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/NumberFormat.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "services/CloudServices.h"

namespace Mellop::Core {

void RankButton::Awake() {
    if (store == nullptr || music == nullptr || manager == nullptr || rankText == nullptr) {
        throw std::logic_error("RankButton needs the store, the music, the manager and its label");
    }
    if (myRect != nullptr) {
        // Taken before the first refresh, since every refresh puts the label back to this point.
        place_ = myRect->anchoredPosition();
    }
    rankText->SetText(UnknownRank);
}

void RankButton::Start() {
    manager->OnNewGame.Add([this] { RefreshButton(); });
    if (cloud != nullptr) {
        cloud->OnRanksChanged.Add([this] { RefreshButton(); });
    }
    RefreshButton();
}

void RankButton::RefreshButton() {
    const Save::SongSaveData* entry = store->GetSongData();
    const TrackData* track = music->track();
    // With no entry or track there is no leaderboard to ask for, and the label keeps its last
    // text.
    if (entry == nullptr || track == nullptr) {
        return;
    }
    int rank = 0;
    // rank is used only when GetRank returns true; otherwise its initial 0 would read as a place.
    const bool known = cloud != nullptr && cloud->GetRank(track->GetLeaderboardID(entry->selected), rank);
    rankText->SetText(known ? std::string("#").append(Platform::NumberFormat::N0(rank))
                            : std::string(UnknownRank));
    if (myRect != nullptr) {
        myRect->SetAnchoredPosition(place_);
    }
}

}  // namespace Mellop::Core
