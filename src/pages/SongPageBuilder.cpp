/*
 * Lays out the song buttons in a column and marks which one is selected. Start marks the saved
 * song once the store has loaded, without moving anything; PositionButtons does the marking and
 * the placing together. Songs are matched by `assetName`, not by address, and the entries of the
 * button list must not be null.
 */
#include "pages/SongPageBuilder.h"

#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "pages/SongButton.h"
#include "platform/RectTransform.h"

namespace Mellop::Core {

void SongPageBuilder::Start() {
    StartSequence(MarkSavedSong());
}

Platform::Sequence SongPageBuilder::MarkSavedSong() {
    while (progress != nullptr && !progress->initiated()) {
        co_await Platform::NextFrame{};
    }
    co_await Platform::NextFrame{};
    const std::string saved = progress != nullptr ? progress->SelectedSong() : std::string();
    for (SongButton* button : spawnedSongButtons) {
        // Every button is assigned, not just the match, so an earlier highlight is cleared.
        button->selected = button->myTrack != nullptr && button->myTrack->assetName == saved;
        button->UpdateButton();
    }
}

// Positions run downwards from 0. Three unselected buttons of 135 with a gap of 20 stand at 0,
// -155 and -310; `y` ends at -465 and the container becomes 275 + 465 = 740 tall. `selected` is
// set before MyHeight is read because the height depends on it.
void SongPageBuilder::PositionButtons(const TrackData* selectedTrack) {
    float y = 0.0f;
    for (SongButton* button : spawnedSongButtons) {
        button->selected = selectedTrack != nullptr && button->myTrack != nullptr &&
                           button->myTrack->assetName == selectedTrack->assetName;
        if (button->rect != nullptr) {
            button->rect->SetAnchoredPosition({0.0f, y});
        }
        // The height as the button's last refresh left its lock, before this refresh.
        const float h = button->MyHeight();
        button->UpdateButton();
        y -= h + gap;
    }
    if (container != nullptr) {
        container->SetSizeDelta({container->sizeDelta().x, BottomRoom - y});
    }
}

// Looks the button up by song name; the `selected` flag plays no part.
SongButton* SongPageBuilder::GetSelectedButton(const std::string& assetName) const {
    for (SongButton* button : spawnedSongButtons) {
        if (button->myTrack != nullptr && button->myTrack->assetName == assetName) {
            return button;
        }
    }
    return nullptr;
}

SongButton* SongPageBuilder::GetSelectedButton(const TrackData& track) const {
    return GetSelectedButton(track.assetName);
}

}  // namespace Mellop::Core
