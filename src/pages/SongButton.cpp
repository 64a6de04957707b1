/*
 * Draws one song's entry from its save record and its highlight. SetUpButton gives it a song, and
 * UpdateButton derives the flags first, because the icons, the height, the rows and the background
 * all depend on `locked`. If the store is not ready at Start, a sequence waits for it and
 * refreshes the entry then.
 */
#include "pages/SongButton.h"

#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "pages/DifficultyRow.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/NumberFormat.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
namespace {

void Show(Platform::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject().SetActive(shown);
    }
}

}  // namespace

void SongButton::Start() {
    StartSequence(WaitForStore());
}

Platform::Sequence SongButton::WaitForStore() {
    // Checks once a frame. Without a store there is nothing to wait for, and the entry is
    // refreshed at once as locked.
    while (progress != nullptr && !progress->initiated()) {
        co_await Platform::NextFrame{};
    }
    if (myTrack != nullptr) {
        UpdateButton();
    }
}

void SongButton::SetUpButton(const TrackData& track) {
    myTrack = &track;
    songName = track.songName;
    UpdateButton();
}

void SongButton::UpdateButton() {
    if (title != nullptr) {
        title->SetText(songName);
    }
    // The Normal difficulty's record speaks for the whole song: its unlocked flag decides
    // ownership and its best score is the one put in the status text.
    const std::optional<DifficultyProgress> record =
        progress != nullptr && myTrack != nullptr && progress->initiated()
            ? progress->DifficultyProgressOf(myTrack->assetName, TrackDifficulty::Normal)
            : std::nullopt;
    if (record) {
        locked = !record->unlocked;
        hasCompleted = record->completed;
        hasPerfected = record->perfected;
        bestScore = record->best;
    } else {
        locked = true;
    }
    if (statusIcon != nullptr) {
        statusIcon->sprite = locked ? lockedIcon : bestIcon;
    }
    if (status != nullptr) {
        status->SetText(locked ? Platform::Localization::Get("Locked")
                               : Platform::Localization::Get("Best") + ":\t" + std::to_string(bestScore));
    }
    Show(musicIcon, !locked);
    Show(coinIcon, locked);
    Show(price, locked);
    if (price != nullptr && myTrack != nullptr) {
        price->SetText(Platform::NumberFormat::N0(myTrack->price));
    }
    UpdateDifficultySelection();
    if (rect != nullptr) {
        // Only the height changes, by default to 600 for a highlighted owned song and 135
        // otherwise. It must follow the flags above, which MyHeight reads.
        rect->SetSizeDelta({rect->sizeDelta().x, MyHeight()});
    }
    if (difficultyContainer != nullptr) {
        difficultyContainer->SetActive(selected && !locked);
    }
    if (bgImage != nullptr) {
        // The open card needs highlight, ownership and a valid sprite. A highlighted locked song,
        // or one without that sprite, gets `bgSelected`.
        const bool open = selected && !locked && bgSelectedOpen.valid();
        bgImage->sprite = open ? bgSelectedOpen : selected ? bgSelected : bgNotSelected;
    }
}

// Reads `locked` as it stands, so a caller using it alone must have the flags up to date. The rows
// are refreshed only for an owned song, and the status line appears only for a locked one.
void SongButton::UpdateDifficultySelection() {
    if (!locked) {
        if (myTrack != nullptr) {
            for (DifficultyRow* row : {easyButton, normalButton, hardButton, comedyButton}) {
                if (row != nullptr) {
                    row->Refresh(*myTrack);
                }
            }
        }
        Show(statusIcon, false);
        Show(status, false);
    } else {
        Show(statusIcon, true);
        Show(status, true);
    }
}

void SongButton::OnBuy() {
    if (statusIcon == nullptr || !unlockParticles) {
        return;
    }
    // Beside the status icon rather than under it: an owned song hides its status line, and the
    // effect with it.
    Platform::GameObject& effect = unlockParticles.Instantiate(scene(), {}, &gameObject());
    if (Platform::RectTransform* place = effect.rectTransform(); place != nullptr) {
        if (const Platform::RectTransform* icon = statusIcon->gameObject().rectTransform()) {
            place->SetLayout(icon->layout());
            // The copied layout brings the icon's anchors and position along with its size; the
            // size is then zeroed, so the effect keeps just the place.
            place->SetSizeDelta({0.0f, 0.0f});
        }
    }
    // Removal is delayed by eight seconds, so the effect can play out and does not pile up on the
    // entry.
    scene().Destroy(effect, UnlockEffectSeconds);
}

}  // namespace Mellop::Core
