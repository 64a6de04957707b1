/*
 * Redraws one difficulty's row from the song and the player's stored progress. Refresh first sets
 * what needs no progress, the name and the button, then looks up the entry for this song and
 * difficulty and draws the rest from it. Missing widgets are skipped one by one, so a partly wired
 * row still works.
 */
#include "pages/DifficultyRow.h"

#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "pages/SongDifficultyButton.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/NumberFormat.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

std::string DifficultyRow::GetDifficultyString() const {
    switch (myTrackDifficulty) {
        case TrackDifficulty::Easy:
            return Platform::Localization::Get("Casual");
        case TrackDifficulty::Normal:
            return Platform::Localization::Get("Normal");
        case TrackDifficulty::Hard:
            return Platform::Localization::Get("Hard");
        case TrackDifficulty::Comedy:
            return Platform::Localization::Get("Comedy");
    }
    // Reached only by a value outside the named four, such as 4, which the enum's integer type can
    // hold.
    throw Platform::ArgumentOutOfRangeError("myTrackDifficulty", static_cast<int>(myTrackDifficulty));
}

void DifficultyRow::SetAlpha(Platform::ColorTarget* graphic, bool unlocked) {
    if (graphic != nullptr) {
        graphic->SetAlpha(unlocked ? 1.0f : LockedAlpha);
    }
}

void DifficultyRow::Refresh(const TrackData& track) {
    // Only the address is kept, so the song must outlive the row's use of myTrack.
    myTrack = &track;
    if (difficultyButtonText != nullptr) {
        difficultyButtonText->SetText(GetDifficultyString());
    }
    if (difficultyButton != nullptr) {
        difficultyButton->Refresh(track, myTrackDifficulty);
    }
    const std::optional<DifficultyProgress> entry =
        progress != nullptr ? progress->DifficultyProgressOf(track.assetName, myTrackDifficulty)
                            : std::nullopt;
    // Without progress or an entry for this song, the background, stars, score, badge and padlock
    // stay as they were.
    if (!entry) {
        return;
    }
    if (bgImage != nullptr) {
        // The entry carries the song's selected difficulty, so a new selection shows only once
        // each row of the song is refreshed.
        bgImage->sprite = entry->selected == myTrackDifficulty ? selectedBGSprite : unselectedBGSprite;
    }
    if (highScoreIcon != nullptr) {
        highScoreIcon->gameObject().SetActive(true);
    }
    const bool unlocked = entry->unlocked;
    SetAlpha(highScoreIcon, unlocked);
    SetAlpha(bestLabel, unlocked);
    for (Platform::Image* star : starImages) {
        SetAlpha(star, unlocked);
    }
    SetAlpha(scoreText, unlocked);
    SetAlpha(perfect, unlocked);
    SetAlpha(difficultyButtonText, unlocked);
    if (padlock != nullptr) {
        padlock->gameObject().SetActive(!unlocked);
    }
    if (unlocked) {
        if (scoreText != nullptr) {
            scoreText->SetText(Platform::NumberFormat::N0(entry->best));
        }
        const int stars = track.GetStarRating(myTrackDifficulty, entry->best);
        for (int k = 0; k < StarCount; ++k) {
            if (starImages[k] != nullptr) {
                // A rating of 3 fills stars 0, 1 and 2 and empties 3 and 4.
                starImages[k]->sprite = k < stars ? filledStar : emptyStar;
            }
        }
        if (perfect != nullptr) {
            perfect->sprite = entry->perfected ? filledP : emptyP;
        }
    } else {
        if (scoreText != nullptr) {
            scoreText->SetText("0");
        }
        if (perfect != nullptr) {
            perfect->sprite = emptyP;
        }
    }
}

}  // namespace Mellop::Core
