// The services as the player meets them in the whole game: the house advert over the pages, paid
// once and only when watched to the end; the leaderboard page over Home with the player's rank; a
// score that outlives the run; a bad leaderboards file that costs one log line and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BuildTree.h"
#include "app/GameplayHarness.h"
#include "core/CoinFlight.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "pages/LeaderboardPage.h"
#include "pages/SongsPageManager.h"
#include "pages/ThemePageManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/SongSaveData.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "services/AdManager.h"
#include "services/CloudServices.h"
#include "services/GameConfigManager.h"
#include "services/HouseAdverts.h"
#include "services/LocalGameServices.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

// Reads the balance from the save data rather than from a label, so comparisons see coins that are
// credited, not a figure still being animated.
int Coins(GameplayHarness& h) {
    return h.g().persistence.saveSystem->saveData.coins;
}

// Takes one advert manager through three showings: closed by its button, closed by Back, and
// watched to the end. All the sums start from the same balance, so a coin paid by either early
// close would also spoil the last one.
TEST(HouseAdvertInTheGame, ClosedEarlyPaysNothingWatchedToTheEndPaysOnceAndBackClosesIt) {
    GameplayHarness h;
    ASSERT_TRUE(h.ReachHome());
    AdManager& ads = *h.g().adverts.adManager;
    // A showing starts from the Loaded state, so the test waits for it before asking for the
    // advert.
    ASSERT_TRUE(h.RunUntil([&] { return ads.state() == AdManager::State::Loaded; }, 1.0f));
    // The game's own advert pointer must be this same object; otherwise the states read through
    // ads would say nothing about what the pages show.
    ASSERT_EQ(h.g().advert, &ads);
    const int before = Coins(h);

    h.g().ui.screens->OnAdForCoinsSongs();
    EXPECT_EQ(ads.state(), AdManager::State::Showing);
    h.Frames(30);
    ASSERT_TRUE(h.Press("advertCloseButton"));
    EXPECT_FALSE(ads.adOpen());
    EXPECT_FALSE(ads.didComplete());
    h.Frames(30);
    // Centre gives an empty optional once the named element is gone, which shows that the advert
    // has left the screen and not merely changed state.
    EXPECT_FALSE(h.Centre("advertCloseButton").has_value());

    // Back closes it too, and never reaches the screen underneath.
    h.g().ui.screens->OnAdForCoinsThemes();
    h.Frames(30);
    // While the advert is up the main key is refused, and Back reports itself as handled by
    // closing the advert. Had Back fallen through to Home, it would have asked to quit.
    EXPECT_FALSE(h.g().ui.screens->MainButton());
    EXPECT_TRUE(h.g().ui.screens->Back());
    EXPECT_FALSE(ads.adOpen());
    EXPECT_FALSE(h.g().ui.screens->quitAsked());
    EXPECT_EQ(Coins(h), before);

    // Event 1 doubles coin rewards. If coinsForAd were 250, the balance would have to rise by
    // exactly 500: 250 would mean the event was not counted, and 1000 that the second press below
    // was paid as well.
    GameConfigManager::config.eventID = 1;
    h.g().ui.screens->OnAdForCoinsSongs();
    h.g().ui.screens->OnAdForCoinsSongs();  // pressed again while it shows: nothing more
    // The extra second is slack for the advert to finish and close by itself; nothing presses the
    // close button this time.
    ASSERT_TRUE(h.RunUntil([&] { return !ads.adOpen(); }, HouseAdverts::Duration + 1.0f));
    EXPECT_TRUE(ads.didComplete());
    // The reward flies into the counter; every coin is credited when the flight ends.
    ASSERT_NE(h.g().coinFlight, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return !h.g().coinFlight->animationRunning(); }, 30.0f));
    EXPECT_EQ(Coins(h), before + 2 * h.g().registry->gameData.coinsForAd);
    // After paying, the manager is back in Loaded, so another advert can be shown without the test
    // doing anything.
    EXPECT_EQ(ads.state(), AdManager::State::Loaded);
    // The configuration is a static shared by every test in the process, so it goes back to its
    // defaults; a leftover event 1 would double rewards elsewhere.
    GameConfigManager::config = MellopConfig();
}

TEST(LeaderboardPageInTheGame, ListsTheLoadedSongsBoardWithThePlayersRankOverHome) {
    GameplayHarness h;
    ASSERT_TRUE(h.ReachHome());
    LeaderboardPage& page = *h.g().leaderboard.page;
    CloudServices& cloud = *h.g().services.cloud;
    // The board id is taken from the cloud service before the page opens, so the page's own answer
    // is compared with an independent one.
    const std::string board = cloud.CurrentLeaderboardID();
    ASSERT_FALSE(board.empty());

    h.g().ui.screens->OnShowLeaderboard();
    h.Frames(30);
    EXPECT_TRUE(page.shown());
    EXPECT_EQ(page.board(), board);
    EXPECT_TRUE(h.Centre("leaderboardCloseButton").has_value());
    EXPECT_EQ(page.rows.size(), static_cast<std::size_t>(CloudServices::QueryPlaces));
    // The sizes are asserted, not just expected, because the lines below index places and rows
    // together.
    ASSERT_EQ(page.places.size(), page.rows.size());
    EXPECT_EQ(page.places[0]->text(), "1.");
    EXPECT_FALSE(page.rows[0]->text().empty());
    EXPECT_EQ(page.rankLabel->text(), "No rank yet");
    EXPECT_FALSE(h.g().ui.screens->MainButton());  // the start button under it takes no key

    // A score above every rival: first place, shown while the page is open.
    // made with the keys, which the player's row says.
    cloud.SubmitScore(board, 10'000'000, InputKind::Keys);
    // The page is still open here, so the second request has to bring in the score just submitted
    // instead of being ignored.
    h.g().ui.screens->OnShowLeaderboard();
    h.Frames(2);
    EXPECT_EQ(page.rankLabel->text(), "Your rank: 1");
    EXPECT_EQ(page.places[0]->text(), "1.");
    EXPECT_EQ(page.rows[0]->text(), "You (keys)");
    EXPECT_EQ(page.places[0]->color(), page.playerColor);
    // The page groups the digits, while the leaderboards file holds the same score as plain
    // 10000000.
    EXPECT_EQ(page.scores[0]->text(), "10,000,000");
    EXPECT_EQ(page.rows[0]->color(), page.playerColor);
    // The next row keeps the ordinary colour, which proves that the highlight marks the player and
    // not the whole list.
    EXPECT_EQ(page.rows[1]->color(), page.rowColor);

    ASSERT_TRUE(h.Press("leaderboardCloseButton"));
    h.Frames(30);
    EXPECT_FALSE(page.shown());
    EXPECT_FALSE(h.Centre("leaderboardCloseButton").has_value());
    // Closing the page must leave Home as it was, still waiting for the start button.
    EXPECT_TRUE(h.g().ui.screens->waitingForStart());

    h.g().ui.screens->OnShowLeaderboard();
    h.Frames(30);
    EXPECT_TRUE(h.g().ui.screens->Back());
    h.Frames(30);
    EXPECT_FALSE(page.shown());
    EXPECT_FALSE(h.g().ui.screens->quitAsked());
}

// Home's leaderboard button opens the loaded song's Normal board whatever difficulty is selected;
// the end screen's opens the board of the difficulty just played.
TEST(LeaderboardPageInTheGame, HomeOpensTheNormalBoardAndTheEndScreenTheSelectedOne) {
    GameplayHarness h;
    ASSERT_TRUE(h.ReachHome());
    LeaderboardPage& page = *h.g().leaderboard.page;
    const TrackData& song = *h.g().music.manager->track();
    // The entry is a reference into the save, so the changes below act on the game itself. Hard is
    // selected to make the two boards differ: with Normal selected, both buttons would open the
    // same board and prove nothing.
    Save::SongSaveData& entry = *h.g().persistence.saveSystem->GetSongData();
    entry.unlockedHard = true;
    entry.selected = TrackDifficulty::Hard;

    ASSERT_TRUE(h.Press("rankButton"));
    h.Frames(30);
    ASSERT_TRUE(page.shown());
    EXPECT_EQ(page.board(), song.GetLeaderboardID(TrackDifficulty::Normal));
    EXPECT_EQ(page.songLabel->text(), song.songName + " (Normal)");
    ASSERT_TRUE(h.Press("leaderboardCloseButton"));
    h.Frames(30);

    ASSERT_TRUE(h.Press("letsGoButton"));
    ASSERT_TRUE(h.RunUntil([&] { return h.g().session->GameActive; }, 3.0f));
    ASSERT_TRUE(h.Settle());             // a round is lost in play, once its screen has slid in
    h.g().session->perfectSong = false;  // an ordinary game over: no celebration over the end screen
    h.g().manager->GameOver();
    // The button can already have a centre while its screen is moving, so the wait also asks for
    // the transition to be over before the press.
    ASSERT_TRUE(h.RunUntil(
        [&] { return h.Centre("leaderboardButton").has_value() && !UiManager::inTransition; }, 5.0f));
    ASSERT_TRUE(h.Press("leaderboardButton"));
    h.Frames(30);
    ASSERT_TRUE(page.shown());
    EXPECT_EQ(page.board(), song.GetLeaderboardID(TrackDifficulty::Hard));
}

// The caption of a page's advert button, as it is written.
std::string AdvertCaption(const Platform::RectTransform& button) {
    // Only direct children are searched, and the first label found wins. With no label the result
    // is an empty string, which cannot match a filled caption.
    for (const Platform::Transform* child : button.transform().children()) {
        for (const auto& c : child->gameObject().components()) {
            if (const auto* label = dynamic_cast<const Platform::TextLabel*>(c.get())) {
                return label->text();
            }
        }
    }
    return {};
}

// The songs and themes pages' advert buttons say what a watched advert pays, in the player's
// language, and the songs page's shows it on a song for sale.
TEST(AdvertButtonsInTheGame, SayWhatAWatchedAdvertPaysOnTheSongsAndThemesPages) {
    Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
    // The captions are written out here instead of being read from the tables, so a changed or
    // missing translation shows as a failure.
    for (const auto& [language, caption] :
         {std::pair<const char*, const char*>{"en", "GET #AMOUNT# COINS"},
          std::pair<const char*, const char*>{"de", "#AMOUNT# MÜNZEN HOLEN"}}) {
        SCOPED_TRACE(language);
        // The language is chosen before the harness is built, so the pages are created under it;
        // switching in a running game is not covered here.
        Platform::Localization::SetLanguage(language);
        GameplayHarness h;
        ASSERT_TRUE(h.ReachHome());
        const int coins = h.g().registry->gameData.coinsForAd;
        // With 250 coins the English caption would become "GET 250 COINS".
        const std::string expected =
            Platform::Localization::Filled(caption, "#AMOUNT#", std::to_string(coins));
        EXPECT_EQ(AdvertCaption(*h.g().pages.songsPage->coinsForAdRect), expected);
        EXPECT_EQ(AdvertCaption(*h.g().pages.themesPage->coinsForAdRect), expected);

        ASSERT_TRUE(h.Press("songsButton"));
        ASSERT_TRUE(h.Settle());
        ASSERT_TRUE(h.Press("songButton-sakura"));
        h.Frames(30);
        // The label's text was checked above; this looks among the elements actually drawn, so a
        // hidden button would fail.
        bool shown = false;
        for (const Platform::VisibleElement& e : h.scene.drawing().VisibleElements()) {
            shown = shown || e.text == expected;
        }
        EXPECT_TRUE(shown) << "the caption shows on the songs page";
    }
    // The language is shared state that outlives the harness, so English is restored for the tests
    // that follow.
    Platform::Localization::SetLanguage("en");
}

// A fetched configuration arriving with this event.
void Arrive(GameplayHarness& h, std::int32_t eventID) {
    // The answer is built by hand and given straight to Receive, so no request is sent. For event
    // 1 the body is {"a":1}.
    Platform::HttpResult answer;
    answer.ok = true;
    answer.status = 200;
    answer.body = "{\"a\":" + std::to_string(eventID) + "}";
    h.g().services.remoteConfig->Receive(answer);
}

TEST(RemoteConfigurationInTheGame, TheContentNamesNoHostAndATestersAddressIsFetched) {
    {
        // The inner scope ends this harness before the one with options is built.
        GameplayHarness h;
        EXPECT_TRUE(h.g().services.remoteConfig->url.empty());
        h.Frames(2);
        EXPECT_FALSE(h.g().services.remoteConfig->fetching());
    }
    GameplayOptions options;
    options.remoteConfigUrl = "http://127.0.0.1:9/data/mlop.json";
    options.caFile = "/tmp/authority.pem";
    GameplayHarness h(options);
    EXPECT_EQ(h.g().services.remoteConfig->url, options.remoteConfigUrl);
    EXPECT_EQ(h.g().services.remoteConfig->caFile, options.caFile);
}

TEST(EventBadgesInTheGame, HomeMarksTheRunningEventAndTheGiftGoesOnceItIsPaid) {
    GameplayHarness h;
    ASSERT_TRUE(h.ReachHome());
    h.Frames(2);
    EXPECT_FALSE(h.Centre("doubleCoinsBadgeMark").has_value());
    EXPECT_FALSE(h.Centre("giftBadgeMark").has_value());
    Arrive(h, 1);
    h.Frames(1);
    EXPECT_TRUE(h.Centre("doubleCoinsBadgeMark").has_value());
    EXPECT_FALSE(h.Centre("giftBadgeMark").has_value());
    // The second configuration replaces the first, so the double coins mark has to go as the gift
    // mark comes.
    Arrive(h, 2);
    h.Frames(1);
    EXPECT_FALSE(h.Centre("doubleCoinsBadgeMark").has_value());
    EXPECT_TRUE(h.Centre("giftBadgeMark").has_value());
    // The badges never take a touch: the buttons under them still do.
    ASSERT_TRUE(h.Press("themesButton"));
    EXPECT_TRUE(h.Settle());
    // The event is still 2 at this point, so only this flag can account for the gift mark's
    // absence on returning Home.
    h.g().persistence.saveSystem->saveData.receivedEasterGift = true;
    h.g().ui.screens->OnHome();
    EXPECT_TRUE(h.Settle());
    h.Frames(2);
    EXPECT_FALSE(h.Centre("giftBadgeMark").has_value());
    GameConfigManager::config = MellopConfig();
}

TEST(LeaderboardsInTheGame, ASubmittedScoreReachesTheFileAndTheNextStartReadsTheRankBack) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("mellop-leaderboards-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::string board;
    {
        GameplayHarness h({}, root);
        // The folder has to survive the first harness, because the second one reads the rank back
        // from it.
        h.removeRoot = false;
        ASSERT_TRUE(h.ReachHome());
        board = h.g().services.cloud->CurrentLeaderboardID();
        int rank = 0;
        // Without a submitted score there is no rank: the call returns false, so rank means
        // something only after a true result.
        EXPECT_FALSE(h.g().services.cloud->GetRank(board, rank));
        h.g().services.cloud->SubmitScore(board, 10'000'000);
    }
    const std::filesystem::path file = root / "data" / LocalGameServices::FileName;
    // The file is read after the first harness has ended, so anything written at shutdown is in it
    // too.
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("10000000"), std::string::npos) << text;
    {
        GameplayHarness h({}, root);
        ASSERT_TRUE(h.ReachHome());
        int rank = 0;
        ASSERT_TRUE(h.g().services.cloud->GetRank(board, rank));
        EXPECT_EQ(rank, 1);
    }
}

// The two bad files are a JSON text cut off in the middle and a file of spaces one byte over the
// size limit.
TEST(LeaderboardsInTheGame, ACorruptOrHugeFileIsSetAsideWithOneLineAndTheGameGoesOn) {
    for (const std::string& text :
         {std::string("{\"scores\": "), std::string(LocalGameServices::MaxFileBytes + 1, ' ')}) {
        const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                           ("mellop-bad-leaderboards-" + std::to_string(::getpid()));
        // Both passes use the same folder name. Without this clearing, an .unreadable file left by
        // the first pass could satisfy the second pass's check.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "data" / LocalGameServices::FileName, std::ios::binary) << text;
        // The capture begins before the harness is built, so lines logged during startup are
        // counted.
        Platform::LogCapture log;
        GameplayHarness h({}, root);
        ASSERT_TRUE(h.StartGame());
        int leaderboardLines = 0;
        for (const auto& line : log.Lines()) {
            leaderboardLines += line.text.find(LocalGameServices::FileName) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(leaderboardLines, 1);
        // The bad file must still exist under its new name, so its content is kept for inspection
        // and not lost.
        EXPECT_TRUE(std::filesystem::exists(root / "data" /
                                            (std::string(LocalGameServices::FileName) + ".unreadable")));
    }
}

}  // namespace
}  // namespace Mellop::Core
