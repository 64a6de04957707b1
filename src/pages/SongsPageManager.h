#pragma once
// The songs page: the player highlights a song (and hears its menu loop), buys a locked one with
// coins, picks a difficulty in its rows, and confirms it (it becomes the loaded song, home) or goes
// back (the loaded song's menu loop from its start, home). It shows the owned count "(n/m)" and
// pays the one-time song gift the first time it opens after the end screen's song offer.
//
// Coins: a purchase pays through the store (a balance equal to the price is enough); too few coins
// pop the advert offer (`coinsForAdRect`) and change nothing. The gift is in the balance at once
// and saved with the mark that it was given; the coin flight only shows it landing.
//
// A song without a save record cannot be bought or selected; its button shows it as locked.
#include "core/TrackDifficulty.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "platform/Vector2.h"
#include "ui/MenuPage.h"

namespace Mellop::Platform {
class GameObject;
class RectTransform;
class ScrollView;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Achievements;
class AudioReferences;
class ClipSource;
class CoinFlight;
class CoinInventory;
class GameManager;
class GlobalAnimations;
class MusicManager;
class PlayerProgress;
class ScreenController;
class SongButton;
class SongPageBuilder;
class SongsPageNote;
struct GameData;
struct TrackData;

class SongsPageManager : public Platform::Component,
                         public MenuPage,
                         public Platform::SingleInstance<SongsPageManager> {
public:
    static constexpr int SongGiftCoins = 2000;
    static constexpr const char* GetSongAchievement = "GetSong";

    // The page, wired when it is built.
    Platform::ScrollView* scrollView = nullptr;  // its content is the column of buttons
    SongPageBuilder* songPageBuilder = nullptr;
    Platform::GameObject* unlockedButtons = nullptr;
    Platform::GameObject* lockedButtons = nullptr;
    Platform::TextLabel* songPriceText = nullptr;
    Platform::TextLabel* songCountText = nullptr;
    Platform::RectTransform* coinsForAdRect = nullptr;
    Platform::Vector2 coinsInitScale{1.0f, 1.0f};
    SongsPageNote* note = nullptr;  // the legend under the list; none: no legend, no hint

    // The game it works with, wired when it is built (the optional ones may stay none).
    PlayerProgress* progress = nullptr;
    CoinInventory* inventory = nullptr;
    CoinFlight* coinFlight = nullptr;  // none: gifts are credited at once
    MusicManager* music = nullptr;
    GameManager* manager = nullptr;
    ScreenController* screens = nullptr;
    const GameData* gameData = nullptr;
    const AudioReferences* sounds = nullptr;  // none: silent
    ClipSource* clips = nullptr;              // none: the menu loop is left as it is
    GlobalAnimations* animations = nullptr;   // none: the advert offer does not pop
    Achievements* achievements = nullptr;

    // The song highlighted, and the one the music held when the page opened.
    const TrackData* selectedTrack = nullptr;
    const TrackData* loadedTrack = nullptr;
    // How often the advert offer popped for too few coins (the state report shows it).
    int adOfferPops = 0;
    // The song whose menu loop the page set last; none before it set one.
    const TrackData* menuLoopTrack = nullptr;

    void OpenPage();
    void SnapToSelectedTrack();
    void SetSelectedTrack();
    void SetCorrectButtons();
    void ShowCount();
    void OnSongButtonClick(SongButton& songButton);
    void OnSongButtonClick(const TrackData& trackData);
    void OnBuy();
    void OnSelectTrack();
    void OnBack();
    void OnSongDataUpdated();
    // A closed difficulty was tapped: nothing is selected and nothing sounds, but the line under
    // the list says what opens it.
    void OnClosedDifficulty(TrackDifficulty difficulty);

    // MenuPage: open = OpenPage and the snap; leave = Back; the keys page by the view's height,
    // the wheel by a song button a notch.
    void Open() override;
    void LeavePage() override { OnBack(); }
    void Step(int steps) override;
    void Scroll(float notches) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence SubscribeWhenLoaded();
    void PlayMenuLoop(const TrackData& track);
    void PlayClose() const;

    Platform::ListenerId songDataListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace Mellop::Core
