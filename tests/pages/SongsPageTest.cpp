/*
 * Plays through the song page on a prepared save: highlighting, buying, choosing a difficulty,
 * hearing the menu loop, receiving the gift and laying out the column. A tap only highlights a
 * song; OnBuy spends coins and saves, and OnSelectTrack loads the song into the music manager,
 * which is why the tests watch the save, the page and the music separately. Most tests call
 * Prepare first, which sets the save in memory and then opens the page so that it shows that
 * state.
 */
#include <gtest/gtest.h>

#include "audio/MenuAudio.h"
#include "core/ClipSource.h"
#include "core/GameData.h"
#include "core/MasterManager.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "pages/DifficultyRow.h"
#include "pages/PagesHarness.h"
#include "pages/SongButton.h"
#include "pages/SongDifficultyButton.h"
#include "pages/SongPageBuilder.h"
#include "pages/SongsPageManager.h"
#include "pages/SongsPageNote.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"

namespace Mellop::Core::Testing {
namespace {

// A game on a save that owns only `owned` (selected) and holds `coins`.
struct SongsPage : ::testing::Test {
    PagesHarness h;

    void SetUp() override { ASSERT_TRUE(h.Start()); }

    const TrackData& Track(const std::string& name) {
        const TrackData* track = h.g().registry->gameData.GetTrackDataByName(name);
        EXPECT_NE(track, nullptr) << name;
        return *track;
    }
    SongsPageManager& page() { return *h.g().pages.songsPage; }
    SongButton& Button(const std::string& name) {
        return *page().songPageBuilder->GetSelectedButton(Track(name));
    }
    // The loaded song owned, the others not; then the page opens.
    void Prepare(int coins, const std::string& owned = "ode-to-joy") {
        // Changes existing records only and adds none, so a song whose record a test has removed
        // stays without one.
        for (auto& entry : *h.store().saveData.songSaveData) {
            entry.unlocked = entry.name == owned;
        }
        h.store().saveData.selectedSong = owned;
        h.store().saveData.coins = coins;
        // The loaded track is held apart from the selected song in the save. Both are set to the
        // same song, because the page opens on the loaded one.
        h.g().music.manager->SetTrack(Track(owned));
        ASSERT_TRUE(h.Open(&UiManager::OnTracks));
    }
};

TEST_F(SongsPage, ABalanceEqualToThePriceBuysTheSongLeavingNoCoinsAndSavesItOwnedAndSelectedOnce) {
    const TrackData& sakura = Track("sakura");
    // The exact price is the boundary: a balance equal to it must still buy, while the next test
    // holds one coin less.
    Prepare(sakura.price);
    // Counted after the page has opened, so writes made by starting or opening do not count as the
    // purchase.
    const int writesBefore = h.writes.writes;
    const int ownedBefore = h.store().UnlockedSongCount();
    page().OnSongButtonClick(sakura);
    // A highlighted song that is still for sale keeps the short height; its button grows once it
    // is owned.
    EXPECT_EQ(Button("sakura").MyHeight(), SongButton::DefaultDeselectedHeight);
    page().OnBuy();

    EXPECT_EQ(h.store().saveData.coins, 0);
    // Coins, ownership and selection must go out in a single write, so the file cannot hold a
    // payment without its song.
    EXPECT_EQ(h.writes.writes, writesBefore + 1);
    const Save::PlayerSaveData saved = SaveManager::Load().value();
    EXPECT_EQ(saved.coins, 0);
    EXPECT_EQ(saved.selectedSong, "sakura");
    EXPECT_TRUE(h.store().SongUnlocked("sakura"));
    // The music keeps the loaded song until the player confirms one.
    EXPECT_EQ(h.g().music.manager->track()->assetName, "ode-to-joy");
    EXPECT_EQ(Button("sakura").MyHeight(), SongButton::DefaultSelectedHeight);
    EXPECT_TRUE(page().unlockedButtons->activeSelf());
    EXPECT_FALSE(page().lockedButtons->activeSelf());
    EXPECT_EQ(page().songCountText->text(), "(" + std::to_string(ownedBefore + 1) + "/" +
                                                std::to_string(h.g().registry->gameData.tracks.size()) + ")");

    // Confirming loads it and goes home, without writing the file.
    page().OnSelectTrack();
    EXPECT_EQ(h.g().music.manager->track()->assetName, "sakura");
    EXPECT_EQ(h.g().ui.screens->requestedScene(), UIScene::Home);
    EXPECT_EQ(h.writes.writes, writesBefore + 1);
}

TEST_F(SongsPage, TooFewCoinsPopTheAdvertOfferAndBuyNothing) {
    const TrackData& sakura = Track("sakura");
    Prepare(sakura.price - 1);
    page().OnSongButtonClick(sakura);
    // A copy of the whole save, so the comparison after OnBuy also catches a changed selection or
    // record, not just missing coins.
    const Save::PlayerSaveData before = h.store().saveData;
    const int writesBefore = h.writes.writes;
    page().OnBuy();
    EXPECT_EQ(page().adOfferPops, 1);
    EXPECT_EQ(h.store().saveData, before);
    EXPECT_EQ(h.writes.writes, writesBefore);
    EXPECT_FALSE(page().unlockedButtons->activeSelf());
    EXPECT_TRUE(page().lockedButtons->activeSelf());
}

TEST_F(SongsPage, ALockedDifficultyChangesNothingAndAnOpenOneIsSelectedForItsSong) {
    Prepare(0);
    SongButton& ode = Button("ode-to-joy");
    ASSERT_EQ(h.store().SelectedDifficultyForSong("ode-to-joy"), TrackDifficulty::Easy);
    // The scale before any press is the reference for both checks: a refused press must leave it
    // exactly, an accepted one must exceed it.
    const Platform::Vector3 rest = ode.hardButton->difficultyButton->rectToScale->localScale();

    ode.hardButton->difficultyButton->OnPointerDown();
    h.Frames(3);
    EXPECT_EQ(h.store().SelectedDifficultyForSong("ode-to-joy"), TrackDifficulty::Easy);
    EXPECT_EQ(ode.hardButton->difficultyButton->rectToScale->localScale().x, rest.x) << "no pop";
    EXPECT_TRUE(ode.easyButton->bgImage->sprite == ode.easyButton->selectedBGSprite);

    // Normal is open although no song has been finished; only the difficulties above it are
    // closed.
    ode.normalButton->difficultyButton->OnPointerDown();
    h.Frames(3);
    EXPECT_EQ(h.store().SelectedDifficultyForSong("ode-to-joy"), TrackDifficulty::Normal);
    EXPECT_GT(ode.normalButton->difficultyButton->rectToScale->localScale().x, rest.x) << "it pops";
    // The highlight has to move: the new button takes its selected background and Easy falls back
    // to the unselected one.
    EXPECT_TRUE(ode.normalButton->bgImage->sprite == ode.normalButton->selectedBGSprite);
    EXPECT_TRUE(ode.easyButton->bgImage->sprite == ode.easyButton->unselectedBGSprite);
    // The pop settles back to the rest scale after its two halves.
    h.Frames(SongDifficultyButton::DefaultDuration * 2 * PagesHarness::FramesPerSecond + 2);
    // Compared exactly, so the pop has to end on the rest scale itself. Stopping merely close to
    // it would let the button drift with repeated presses.
    EXPECT_EQ(ode.normalButton->difficultyButton->rectToScale->localScale().x, rest.x);
}

// Needs no scene, since HintFor works from the difficulty alone.
TEST(SongsPageNote, AClosedDifficultyIsOpenedByFinishingTheOneBelowIt) {
    // Easy and Normal give an empty hint because neither waits for another difficulty; Hard and
    // Comedy name the one directly below.
    const struct {
        TrackDifficulty closed;
        const char* hint;
    } cases[] = {
        {TrackDifficulty::Easy, ""},
        {TrackDifficulty::Normal, ""},
        {TrackDifficulty::Hard, "Finish the song on Normal to open Hard"},
        {TrackDifficulty::Comedy, "Finish the song on Hard to open Comedy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SongsPageNote::HintFor(c.closed), c.hint);
    }
    // A value outside the enum must throw; an empty hint would make it look like an open
    // difficulty.
    EXPECT_THROW(SongsPageNote::HintFor(static_cast<TrackDifficulty>(9)), Platform::ArgumentOutOfRangeError);
}

// The hint of a tapped closed difficulty stays its seconds of real time whatever the frame rate,
// also over a long frame, and gives way to the legend; another song highlighted ends it at once.
TEST_F(SongsPage, AClosedDifficultyTappedSaysWhatOpensItForAFewSeconds) {
    const struct {
        float framesPerSecond;
        float hitch;  // one long frame right after the tap (0: none)
    } cases[] = {{20.0f, 0.0f}, {60.0f, 0.0f}, {144.0f, 0.0f}, {60.0f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesPerSecond);
        SCOPED_TRACE(c.hitch);
        h.driver->SetFrameTime(1.0f / c.framesPerSecond);
        // Runs for every case, so each starts from a newly opened page with the legend showing and
        // no hint.
        Prepare(0);
        SongsPageNote& note = *page().note;
        ASSERT_TRUE(note.legend->activeInHierarchy()) << "the owned song shows its rows and their legend";
        EXPECT_FALSE(note.hint->gameObject().activeInHierarchy());
        SongButton& ode = Button("ode-to-joy");

        ode.hardButton->difficultyButton->OnPointerDown();
        if (c.hitch > 0.0f) {
            h.driver->Hitch(c.hitch);
        }
        h.Frames(1);
        EXPECT_EQ(h.store().SelectedDifficultyForSong("ode-to-joy"), TrackDifficulty::Easy);
        EXPECT_TRUE(note.hint->gameObject().activeInHierarchy());
        EXPECT_EQ(note.hint->text(), "Finish the song on Normal to open Hard");
        EXPECT_FALSE(note.legend->activeInHierarchy());
        // The long frame already used up part of the hint's time, so it is subtracted. With a
        // hitch of 0.25 s the run lasts hintSeconds - 0.55, which brings the total to about 0.3 s
        // before the end; the 0.6 s that follow pass it by about 0.3 s.
        h.driver->RunSeconds(note.hintSeconds - c.hitch - 0.3f);
        EXPECT_TRUE(note.hint->gameObject().activeInHierarchy());
        h.driver->RunSeconds(0.6f);
        EXPECT_FALSE(note.hint->gameObject().activeInHierarchy());
        EXPECT_TRUE(note.legend->activeInHierarchy());

        // A second hint is started so that the highlight below has one to end early.
        ode.comedyButton->difficultyButton->OnPointerDown();
        h.Frames(1);
        EXPECT_EQ(note.hint->text(), "Finish the song on Hard to open Comedy");
        page().OnSongButtonClick(Track("sakura"));
        // Checked without running a frame: the hint must go within the click itself, not at the
        // next update.
        EXPECT_FALSE(note.hint->gameObject().activeInHierarchy());
        EXPECT_FALSE(note.legend->activeInHierarchy()) << "a song for sale shows no rows";
        // Returns home so that the next case opens the page anew.
        page().OnBack();
        h.Settle();
    }
}

TEST_F(SongsPage, BackRestoresTheLoadedSongsMenuLoopFromItsStart) {
    Prepare(0);
    const TrackData& ode = Track("ode-to-joy");
    page().OnSongButtonClick(Track("sakura"));
    // Time for the highlighted song's loop to start and move on, 1.5 s at 60 frames per second.
    h.Frames(90);
    MenuAudio& menu = *MenuAudio::instance();
    EXPECT_EQ(menu.musicSource().clip(), h.g().clips->Get(Track("sakura").menuLoop));
    // Tapping the highlighted song again does not restart its loop.
    const double playing = menu.musicSource().position();
    // Without a position above zero the comparison below could not tell a continued loop from a
    // restarted one.
    ASSERT_GT(playing, 0.0);
    page().OnSongButtonClick(Track("sakura"));
    h.Frames(1);
    // A restart would put the position back near zero, well below the one noted before the tap.
    EXPECT_GT(menu.musicSource().position(), playing);

    page().OnBack();
    EXPECT_EQ(menu.musicSource().clip(), h.g().clips->Get(ode.menuLoop));
    // Read before another frame runs, so the restored loop must stand exactly at its start.
    EXPECT_EQ(menu.musicSource().position(), 0.0);
    // Highlighting another song has only changed the menu audio; the loaded track was never
    // replaced.
    EXPECT_EQ(h.g().music.manager->track(), &ode);
    EXPECT_EQ(h.g().ui.screens->requestedScene(), UIScene::Home);
}

TEST_F(SongsPage, TheSongGiftFliesThroughTheCoinFlightOnceAndIsCreditedAtOnceWithoutOne) {
    // Records the flights and pays nothing, so any coins appearing in the save would have come
    // from the page.
    HeldCoinFlight flight;
    page().coinFlight = &flight;
    h.store().saveData.coins = 0;
    h.g().manager->showSongGift = true;
    ASSERT_TRUE(h.Open(&UiManager::OnTracks));
    ASSERT_EQ(flight.flights.size(), 1u);
    EXPECT_EQ(flight.flights[0], std::make_pair(SongsPageManager::SongGiftCoins, 0.0f));
    EXPECT_EQ(h.store().saveData.coins, 0) << "the flight pays them, not the page";
    // The offer is marked as seen in the file as soon as the flight is handed over, so quitting
    // during the flight cannot bring a second gift.
    EXPECT_TRUE(SaveManager::Load()->seenSongOffer);

    h.g().ui.screens->OnHome();
    h.Settle();
    // The request is raised again, leaving the seen mark as the reason that no second flight
    // starts.
    h.g().manager->showSongGift = true;
    ASSERT_TRUE(h.Open(&UiManager::OnTracks));
    EXPECT_EQ(flight.flights.size(), 1u) << "paid once";

    page().coinFlight = nullptr;
    // Clearing the mark makes the gift due again. The balance is still zero because the held
    // flight paid nothing, so it must now equal the gift exactly.
    h.store().saveData.seenSongOffer = false;
    h.g().ui.screens->OnHome();
    h.Settle();
    ASSERT_TRUE(h.Open(&UiManager::OnTracks));
    EXPECT_EQ(h.store().saveData.coins, SongsPageManager::SongGiftCoins);
}

TEST_F(SongsPage, TheColumnStacksShortButtonsAroundTheTallHighlightedOne) {
    Prepare(0, "frere-jacques");
    const auto& buttons = page().songPageBuilder->spawnedSongButtons;
    const float gap = page().songPageBuilder->gap;
    const std::size_t n = buttons.size();
    // One button per track; the height below relies on this count.
    ASSERT_EQ(n, h.g().registry->gameData.tracks.size());
    // Every button brings one gap. Four songs, for example, would give three short heights, one
    // tall height, four gaps and the bottom room.
    EXPECT_FLOAT_EQ(page().songPageBuilder->container->sizeDelta().y,
                    static_cast<float>(n - 1) * (SongButton::DefaultDeselectedHeight + gap) +
                        SongButton::DefaultSelectedHeight + gap + SongPageBuilder::BottomRoom);
    // Positions go down from the top as negative values. Two short buttons stand above this one,
    // hence two steps.
    EXPECT_FLOAT_EQ(Button("frere-jacques").rect->anchoredPosition().y,
                    -2.0f * (SongButton::DefaultDeselectedHeight + gap));
    // The next button also has to clear the tall one, so its offset adds the selected height and
    // one more gap.
    EXPECT_FLOAT_EQ(
        Button("sakura").rect->anchoredPosition().y,
        -2.0f * (SongButton::DefaultDeselectedHeight + gap) - SongButton::DefaultSelectedHeight - gap);
    // The list opens scrolled to the loaded song.
    EXPECT_FLOAT_EQ(page().scrollView->scrollOffset(), 2.0f * (SongButton::DefaultDeselectedHeight + gap));
}

TEST_F(SongsPage, ASongWithoutARecordShowsLockedAndCannotBeBought) {
    auto& records = *h.store().saveData.songSaveData;
    // A missing record is a different case from a locked one: there is nothing in which a purchase
    // could be noted.
    std::erase_if(records, [](const Save::SongSaveData& entry) { return entry.name == "sakura"; });
    Button("sakura").locked = false;  // whatever its last refresh left
    // The balance is far more than enough, so a refusal cannot be due to the price.
    Prepare(100000);
    EXPECT_TRUE(Button("sakura").locked);
    page().OnSongButtonClick(Track("sakura"));
    // Neither button group shows: the song can be neither played nor bought.
    EXPECT_FALSE(page().lockedButtons->activeSelf());
    EXPECT_FALSE(page().unlockedButtons->activeSelf());
    // Called directly, past the hidden button, to show that the handler itself refuses and leaves
    // the coins alone.
    page().OnBuy();
    EXPECT_EQ(h.store().saveData.coins, 100000);
    EXPECT_FALSE(h.store().SongUnlocked("sakura"));
}

}  // namespace
}  // namespace Mellop::Core::Testing
