/*
 * Refreshes one label from the music's current track and, for the difficulty, from the store.
 * Start checks the wiring and launches a sequence that waits for the store before subscribing to
 * song changes and song data changes. Both events lead to the same OnSongChange, which reads the
 * current state afresh instead of receiving it.
 */
#include "pages/SongNameDisplay.h"

#include <stdexcept>

#include "core/ExtensionMethods.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/Errors.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void SongNameDisplay::Start() {
    if (manager == nullptr || music == nullptr || progress == nullptr || txt == nullptr) {
        throw std::logic_error("SongNameDisplay needs the round rules, the music, the store and its label");
    }
    StartSequence(SubscribeWhenLoaded());
}

void SongNameDisplay::OnDestroy() {
    // False if the object goes away before the sequence has subscribed; there are then no
    // listeners to remove, and `manager` and `progress` may even be null if Start threw.
    if (subscribed_) {
        manager->OnSongChange.Remove(songListener_);
        progress->OnSongDataUpdated().Remove(dataListener_);
    }
}

Platform::Sequence SongNameDisplay::SubscribeWhenLoaded() {
    while (!progress->initiated()) {
        co_await Platform::NextFrame{};
    }
    co_await Platform::NextFrame{};
    songListener_ = manager->OnSongChange.Add([this] { OnSongChange(); });
    dataListener_ = progress->OnSongDataUpdated().Add([this] { OnSongChange(); });
    subscribed_ = true;
    // Fills the label once by hand, since events raised before the subscription were missed.
    OnSongChange();
}

void SongNameDisplay::OnSongChange() {
    const TrackData* track = music->track();
    switch (displayType) {
        case DisplayType::Name:
            if (track != nullptr) {
                txt->SetText(track->songName);
            }
            return;
        case DisplayType::Difficulty:
            if (track != nullptr) {
                if (const auto selected = progress->SelectedDifficultyForSong(track->assetName)) {
                    txt->SetText(
                        Platform::Localization::Get(ExtensionMethods::GetDisplayName(*selected, false)));
                }
            }
            return;
    }
    // Both known types return inside the switch, so only a value such as 2 cast to the enum gets
    // here.
    throw Platform::ArgumentOutOfRangeError("displayType", static_cast<int>(displayType));
}

}  // namespace Mellop::Core
