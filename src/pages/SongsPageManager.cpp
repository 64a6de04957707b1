/*
 * Runs the songs page around two tracks: the highlighted one, which moves with each tap, and the
 * loaded one, which is noted on opening so that leaving can restore its menu loop. A new highlight
 * goes through SetSelectedTrack, which refreshes the cards, then SetCorrectButtons, which picks
 * the confirm or buy group and lays the column out again. Buying repeats that path after the store
 * has changed, while confirming passes the highlight to the music and goes home. Tracks are
 * compared by address, so they must come from the same game data.
 */
#include "pages/SongsPageManager.h"

#include <stdexcept>
#include <string>

#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "core/Achievements.h"
#include "core/AudioReferences.h"
#include "core/ClipSource.h"
#include "core/CoinFlight.h"
#include "core/CoinInventory.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "core/ScreenController.h"
#include "core/TrackData.h"
#include "hud/GlobalAnimations.h"
#include "music/MusicManager.h"
#include "pages/OwnedCount.h"
#include "pages/SongButton.h"
#include "pages/SongPageBuilder.h"
#include "pages/SongsPageNote.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
void SongsPageManager::Awake() {
    if (progress == nullptr || inventory == nullptr || music == nullptr || manager == nullptr ||
        screens == nullptr || gameData == nullptr || songPageBuilder == nullptr) {
        throw std::logic_error(
            "SongsPageManager needs the store, the coins, the music, the screens and its list");
    }
    RegisterInstance(this);
    if (coinsForAdRect != nullptr) {
        // Recorded before any pop can run, so each later pop is given the resting size and not one
        // caught halfway.
        const Platform::Vector3 scale = coinsForAdRect->localScale();
        coinsInitScale = {scale.x, scale.y};
    }
}

void SongsPageManager::Start() {
    StartSequence(SubscribeWhenLoaded());
}

void SongsPageManager::OnDestroy() {
    // The page can be destroyed while SubscribeWhenLoaded is still waiting, and then there is no
    // listener to remove.
    if (subscribed_) {
        progress->OnSongDataUpdated().Remove(songDataListener_);
    }
}

// Checks once a frame until the store has loaded, and only then listens for its changes.
Platform::Sequence SongsPageManager::SubscribeWhenLoaded() {
    while (!progress->initiated()) {
        co_await Platform::NextFrame{};
    }
    songDataListener_ = progress->OnSongDataUpdated().Add([this] { OnSongDataUpdated(); });
    subscribed_ = true;
}

void SongsPageManager::Open() {
    OpenPage();
    // Has to follow OpenPage, which sets the `selected` flags and the card positions that the snap
    // reads.
    SnapToSelectedTrack();
}

void SongsPageManager::OpenPage() {
    selectedTrack = loadedTrack = music->track();
    if (note != nullptr) {
        note->ShowLegend();
    }
    SetSelectedTrack();
    ShowCount();
    // Both conditions matter: the flag says the offer was just made, and the saved mark stops a
    // second payment in a later session.
    if (!progress->SeenSongOffer() && manager->showSongGift) {
        manager->showSongGift = false;
        // The coins are in the balance at once (the flight only shows them): one save holds the
        // gift and the mark that it was given, so it is neither lost nor paid twice.
        progress->MarkSongOfferSeen();
        if (coinFlight != nullptr) {
            coinFlight->GiveCoins(SongGiftCoins, 0.0f);
        } else {
            inventory->IncrementCoins(SongGiftCoins);
        }
        progress->Save();
    }
}

// Visits the unselected cards as well, so the one highlighted before is redrawn too.
void SongsPageManager::SetSelectedTrack() {
    for (SongButton* button : songPageBuilder->spawnedSongButtons) {
        button->selected = button->myTrack == selectedTrack;
        button->UpdateButton();
    }
    SetCorrectButtons();
}

void SongsPageManager::SetCorrectButtons() {
    if (selectedTrack == nullptr) {
        return;
    }
    // The record for Normal stands for the whole song: if it is unlocked, the song counts as owned
    // here.
    const std::optional<DifficultyProgress> record =
        progress->DifficultyProgressOf(selectedTrack->assetName, TrackDifficulty::Normal);
    if (note != nullptr) {
        note->SetRowsShown(record && record->unlocked);
    }
    if (!record) {
        // A song without a record shows as locked but cannot be bought: neither group is offered.
        if (unlockedButtons != nullptr) {
            unlockedButtons->SetActive(false);
        }
        if (lockedButtons != nullptr) {
            lockedButtons->SetActive(false);
        }
        // Needed on this path too, because the highlight has moved even though nothing can be
        // bought.
        songPageBuilder->PositionButtons(selectedTrack);
        return;
    }
    if (unlockedButtons != nullptr) {
        unlockedButtons->SetActive(record->unlocked);
    }
    if (lockedButtons != nullptr) {
        lockedButtons->SetActive(!record->unlocked);
    }
    if (songPriceText != nullptr) {
        songPriceText->SetText(Platform::NumberFormat::N0(selectedTrack->price));
    }
    songPageBuilder->PositionButtons(selectedTrack);
}

void SongsPageManager::ShowCount() {
    if (songCountText != nullptr) {
        songCountText->SetText(OwnedCount::Text(progress->UnlockedSongCount(), gameData->tracks.size()));
    }
}

void SongsPageManager::SnapToSelectedTrack() {
    if (scrollView == nullptr) {
        return;
    }
    const SongButton* last = nullptr;
    for (const SongButton* button : songPageBuilder->spawnedSongButtons) {
        if (button->selected) {
            last = button;
        }
    }
    // Without a highlighted card that is laid out and known to the game data, the list stays where
    // it is.
    if (last == nullptr || last->myTrack == nullptr || last->rect == nullptr ||
        gameData->GetTrackDataByName(last->myTrack->assetName) == nullptr) {
        return;
    }
    // Leftover scrolling speed would carry the list away from the new offset.
    scrollView->StopMovement();
    // Cards stack downwards, so their y is zero or negative: a card at -720 gives an offset of
    // 720, which brings its upper edge to the top of the view.
    scrollView->SetScrollOffset(-last->rect->anchoredPosition().y);
}

void SongsPageManager::OnSongButtonClick(SongButton& songButton) {
    if (songButton.myTrack != nullptr) {
        OnSongButtonClick(*songButton.myTrack);
    }
}

void SongsPageManager::OnSongButtonClick(const TrackData& trackData) {
    // Tapping the highlighted song again neither restarts its loop nor clears a hint.
    if (selectedTrack == &trackData) {
        return;
    }
    selectedTrack = &trackData;
    if (note != nullptr) {
        note->ShowLegend();  // a hint was about the song highlighted before
    }
    PlayMenuLoop(trackData);
    SetSelectedTrack();
}

void SongsPageManager::OnBuy() {
    if (selectedTrack == nullptr) {
        return;
    }
    const TrackData& track = *selectedTrack;
    // Read before the purchase, so the log shows the balance the decision was based on.
    const int balance = inventory->Coins();
    switch (progress->BuySong(track)) {
        case Purchase::NotForSale:
        case Purchase::AlreadyOwned:
            return;
        case Purchase::TooFewCoins:
            // Counted even when there is no animation to play.
            ++adOfferPops;
            if (animations != nullptr && coinsForAdRect != nullptr) {
                animations->ScalePop(*coinsForAdRect, coinsInitScale);
            }
            break;
        case Purchase::Bought: {
            progress->Save();
            // Reads the record again, now unlocked, which swaps the buy group for the confirm
            // group.
            SetSelectedTrack();
            if (sounds != nullptr) {
                AudioController::PlayClip(sounds->GetPerfectSound());
            }
            ShowCount();
            SongButton* button = songPageBuilder->GetSelectedButton(track);
            if (button == nullptr) {
                return;
            }
            button->OnBuy();
            if (achievements != nullptr) {
                achievements->UnlockAchievement(GetSongAchievement);
            }
            break;
        }
    }
    Platform::Log::Info("balance: " + std::to_string(balance));
    Platform::Log::Info("selectedTrack: " + std::to_string(track.price));
}

void SongsPageManager::OnSelectTrack() {
    if (selectedTrack == nullptr) {
        return;
    }
    // Only an owned song is offered to confirm; the store refuses any other.
    if (!progress->SetSelectedSong(selectedTrack->assetName)) {
        return;
    }
    // The music gets the track before the event is raised, so listeners that ask it for the
    // current song see the new one.
    music->SetTrack(*selectedTrack);
    manager->OnSongChange.Raise();
    screens->SetScene(UIScene::Home);
    PlayClose();
}

// The highlight is dropped without being stored; the music still holds the loaded track, and only
// the menu loop has to be set back.
void SongsPageManager::OnBack() {
    if (loadedTrack != nullptr) {
        PlayMenuLoop(*loadedTrack);
    }
    screens->SetScene(UIScene::Home);
    PlayClose();
}

// Refreshes the difficulty marks alone; the highlight and the layout are untouched.
void SongsPageManager::OnSongDataUpdated() {
    for (SongButton* button : songPageBuilder->spawnedSongButtons) {
        button->UpdateDifficultySelection();
    }
}

// One step is the height of the view: with 860, a step of 1 moves an offset of 300 to 1160, and -1
// goes back as far.
void SongsPageManager::Step(int steps) {
    if (scrollView != nullptr) {
        scrollView->StopMovement();
        scrollView->SetScrollOffset(scrollView->scrollOffset() +
                                    static_cast<float>(steps) * scrollView->rectTransform().size().y);
    }
}

// A notch covers one closed card and the gap after it.
void SongsPageManager::Scroll(float notches) {
    if (scrollView != nullptr) {
        scrollView->StopMovement();
        scrollView->SetScrollOffset(scrollView->scrollOffset() +
                                    notches * (SongButton::DefaultDeselectedHeight + songPageBuilder->gap));
    }
}

// Without a clip source the track is still recorded, and the clips set earlier are played.
void SongsPageManager::PlayMenuLoop(const TrackData& track) {
    menuLoopTrack = &track;
    if (clips != nullptr) {
        MenuAudio::SetTrack(clips->Get(track.menuLoop), clips->Get(track.menuBGLoop));
    }
    MenuAudio::PlayTrack();
}

void SongsPageManager::PlayClose() const {
    if (sounds != nullptr) {
        AudioController::PlayClip(sounds->closeScreen);
    }
}

// Called by SongDifficultyButton for a locked row. The hint stays until another song is
// highlighted or the page is opened again.
void SongsPageManager::OnClosedDifficulty(TrackDifficulty difficulty) {
    if (note != nullptr) {
        note->ShowHint(difficulty);
    }
}

}  // namespace Mellop::Core
