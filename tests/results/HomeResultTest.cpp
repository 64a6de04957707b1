// Home's best result: the card beside the catcher (title, difficulty, best, stars, badge), shown
// on Home only and only after a score; its soft trailing at any frame rate; the rank label, laid
// out at its own place however often it refreshes; sharing the end screen's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/GameManager.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/FileManager.h"
#include "platform/FileStorage.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/SceneDrawing.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextCase.h"
#include "platform/TextLabel.h"
#include "platform/TextRenderer.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"
#include "results/HighScoreDisplay.h"
#include "results/RankButton.h"
#include "results/ResultShare.h"
#include "results/ResultsFixture.h"
#include "services/CloudServices.h"
#include "ui/UiManager.h"

namespace Mellop::Core::Testing {
namespace {

// The card's title in capitals, letter by letter: accents and the sharp s as well.
TEST(HighScoreDisplay, WritesTheTitleInCapitalsWithItsAccents) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    HighScoreDisplay& card = *f.g().results.highScoreDisplay;
    // With no score the card stays hidden, so one is stored first. The amount does not matter
    // here, since only the title is read back.
    SaveSystem::SetCurrentTrackHighScore(f.entry().selected, 100);
    // The last pair changes its number of letters: the sharp s has no single capital in the usual
    // mapping and becomes SS, so five letters turn into six. A conversion that swaps one letter
    // for one would fail on it.
    for (const auto& [name, title] : {std::pair<const char*, const char*>{"Frère Jacques", "FRÈRE JACQUES"},
                                      std::pair<const char*, const char*>{"Für Elise", "FÜR ELISE"},
                                      std::pair<const char*, const char*>{"Grüße", "GRÜSSE"}}) {
        f.entry().songName = name;
        // The card is driven through the screen's event, with the name set first, so that the
        // title is checked as this raise leaves it.
        f.g().ui.screens->OnHomeScreenShow.Raise(true);
        EXPECT_EQ(card.trackNameText->text, title);
    }
}

// One fixture goes through the steps in order, and each builds on the last: the score stored for
// Normal is still there when Hard is selected at the end.
TEST(HighScoreDisplay, ShowsTheBestOfTheSelectedDifficultyOnHomeOnly) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    HighScoreDisplay& card = *f.g().results.highScoreDisplay;
    EXPECT_FALSE(card.shown()) << "no score yet on a fresh save";

    // Difficulty, score and completion are all set before the event is raised, since the card is
    // checked straight after it with no frame in between.
    f.entry().selected = TrackDifficulty::Normal;
    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Normal, 1234);
    f.entry().hasCompleted = true;
    f.g().ui.screens->OnHomeScreenShow.Raise(true);
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.trackNameText->text, Platform::TextCase::Upper(f.entry().songName));
    EXPECT_EQ(card.difficultyText->text, "- Normal -");
    EXPECT_EQ(card.scoreText->text, "1,234");
    // The expected stars come from the track's own rating of the same score, so the check holds
    // whatever scores the track asks for each star.
    EXPECT_EQ(card.starsShown(), f.g().music.manager->track()->GetStarRating(TrackDifficulty::Normal, 1234));
    EXPECT_TRUE(card.perfectSpriteRenderer->gameObject().activeSelf()) << "the completed badge";

    f.g().ui.screens->OnHomeScreenShow.Raise(false);
    EXPECT_FALSE(card.shown()) << "hidden in play";
    f.g().manager->OnSongChange.Raise();
    EXPECT_FALSE(card.shown()) << "a song change while hidden shows nothing";
    // Only Normal was given a score, so the card must go by the selected difficulty and not by the
    // song having a best at all.
    f.entry().selected = TrackDifficulty::Hard;
    f.g().ui.screens->OnHomeScreenShow.Raise(true);
    EXPECT_FALSE(card.shown()) << "nothing scored on Hard";
}

class TrailingAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(TrailingAtFrameRate, FollowsHalfTheBodysSwayAndLeansAgainstHalfItsTilt) {
    // The parameter is the frame rate. The fixture turns it into the driver's frame time, so 20
    // gives frames of 0.05 s and 144 frames of about 0.007 s.
    ResultsFixture f(GetParam());
    ASSERT_TRUE(f.ReachHome());
    HighScoreDisplay& card = *f.g().results.highScoreDisplay;
    SaveSystem::SetCurrentTrackHighScore(f.entry().selected, 50);
    f.g().ui.screens->OnHomeScreenShow.Raise(true);
    const Platform::Transform& root = *f.g().playfield.catcher->_transform;
    const Platform::Transform& body = *f.g().playfield.catcher->_bodyTransform;
    // Worked out anew at each call, because the body moves from frame to frame. Sideways only a
    // share of the sway counts, upwards all of it: with a moveAmount of 0.5, a body at x 0.4 and y
    // 0.2 puts the target 0.2 aside and 0.2 up from the root, before the offset is added.
    const auto target = [&] {
        const Platform::Vector3 b = body.localPosition();
        return root.position() + Platform::Vector3{b.x * card.moveAmount, b.y, 0.0f} + card.offset;
    };
    // A long frame closes the whole gap at once and never overshoots.
    card.transform().SetPosition({2.0f, 3.0f, 0.0f});
    f.driver.Hitch(0.3f);
    f.Frames(1);
    Platform::Vector3 at = card.transform().position();
    EXPECT_NEAR(at.x, target().x, 1e-3f);
    EXPECT_NEAR(at.y, target().y, 1e-3f);
    // The minus sign is the leaning against: a body turned one way wants the card turned the other
    // way, scaled by rotateAmount.
    EXPECT_NEAR(card.transform().localRotation(), -card.rotateAmount * body.localRotation(), 1e-2f);
    // At any frame rate it stays close behind the dancing catcher.
    float farthest = 0.0f;
    // Two seconds of game time at any rate: 40 frames at 20 a second, 288 at 144.
    for (int frame = 0; frame < 2 * f.fps; ++frame) {
        f.Frames(1);
        at = card.transform().position();
        // The worst frame is kept rather than the last, so a card that falls behind and catches up
        // again still counts.
        farthest = std::max(farthest, std::hypot(at.x - target().x, at.y - target().y));
    }
    EXPECT_LT(farthest, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TrailingAtFrameRate, ::testing::Values(20, 60, 144));

// The card stands on a plate of its own under the catcher's feet, whole in the 9:16 view wherever
// the catcher stands, and the longest title is drawn within the plate.
TEST(HighScoreDisplay, TheCardStaysWholeInViewUnderTheCatchersFeet) {
    // The plate has to fit between these two heights, so it must be less than 3 units tall.
    constexpr float FloorY = -2.0f;
    constexpr float ViewBottom = -5.0f;
    ResultsFixture f;
    std::unique_ptr<Platform::Graphics> view = Platform::Graphics::CreateOffscreen(540, 960);
    f.scene.drawing().SetGraphics(view.get());
    ASSERT_TRUE(f.ReachHome());
    HighScoreDisplay& card = *f.g().results.highScoreDisplay;
    SaveSystem::SetCurrentTrackHighScore(f.entry().selected, 50);
    f.entry().songName = "In the Hall of the Mountain King";
    f.g().ui.screens->OnHomeScreenShow.Raise(true);
    ASSERT_TRUE(card.shown());
    ASSERT_NE(f.g().playfieldArea, nullptr);
    // Half the width, as the view is taken to be centred on x 0 and the plate's distance from
    // there is measured to either side.
    const float viewHalfWidth = f.g().playfieldArea->WorldWidth() * 0.5f;
    const Platform::SpriteRenderer* plate = card.plate;
    ASSERT_NE(plate, nullptr) << "the card has a plate of its own";
    ASSERT_TRUE(plate->gameObject().activeInHierarchy());
    const Platform::Vector2 size = plate->drawSize();
    Platform::Transform& root = *f.g().playfield.catcher->_transform;
    for (const float x : {-2.4f, 0.0f, 2.4f}) {
        // Only x changes; the catcher keeps its height, so the checks against the floor line stay
        // comparable at the three stops.
        root.SetPosition({x, root.position().y, 0.0f});
        f.Seconds(2.0f);  // the body swings after the jump, and the card trails it
        const Platform::Vector3 at = plate->transform().position();
        // The absolute value checks the outer edge on both sides at once: a plate 3 wide standing
        // at -1 or at 1 reaches 2.5 from the centre.
        EXPECT_LE(std::abs(at.x) + size.x * 0.5f, viewHalfWidth) << "catcher at " << x;
        EXPECT_LT(at.y + size.y * 0.5f, FloorY) << "the plate's top is under the floor line";
        EXPECT_GT(at.y - size.y * 0.5f, ViewBottom) << "and its foot above the view's";
    }
    // Guards the next check, which a title that was not drawn, with a width of 0, would pass as
    // well.
    EXPECT_GT(card.trackNameText->drawnSize().x, 0.0f);
    EXPECT_LT(card.trackNameText->drawnSize().x, size.x) << "the title fits its plate";
    // The view is declared after the fixture and so destroyed before it; detached here, it leaves
    // no dangling pointer in the drawing while the scene is torn down.
    f.scene.drawing().SetGraphics(nullptr);
}

TEST(RankButton, SaysTheRankAndStaysWhereItIsLaidOut) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    RankButton& rank = *f.g().results.rankButton;
    // Taken before the refreshes, as the place the label must still have at the end.
    const Platform::Vector2 place = rank.myRect->anchoredPosition();
    f.Frames(2);
    const std::string before = rank.rankText->text();
    // Searching backwards from position 0 can match only the first character, so this asks whether
    // the text begins with the sign.
    EXPECT_EQ(before.rfind('#', 0), 0u) << before;

    CloudServices& cloud = *f.g().services.cloud;
    const std::string board = cloud.CurrentLeaderboardID();
    cloud.SubmitScore(board, 1000000);
    // Loaded after the score is submitted, so that the new score can be among those the button
    // ranks.
    cloud.LoadScores(board);
    f.Frames(5);
    // A shift made relative to the current place would add up over five refreshes, and the exact
    // comparison below would show it.
    for (int k = 0; k < 5; ++k) {
        rank.RefreshButton();
    }
    EXPECT_EQ(rank.rankText->text(), "#1");
    EXPECT_EQ(rank.myRect->anchoredPosition(), place) << "the label does not creep with each refresh";
}

TEST(ResultShare, WritesThePictureInTheCacheAndOpensItsFolderThroughTheSeam) {
    ResultsFixture f;
    std::unique_ptr<Platform::Graphics> view = Platform::Graphics::CreateOffscreen(108, 192);
    f.scene.drawing().SetGraphics(view.get());
    ASSERT_TRUE(f.ReachHome());
    std::vector<std::filesystem::path> opened;
    // Stands in for opening a real folder window, and answers true as if it had opened. It writes
    // to a local list by reference, so it is taken out again before the test ends.
    Platform::FileManager::OverrideOpener([&](const std::filesystem::path& folder) {
        opened.push_back(folder);
        return true;
    });
    f.g().results.resultShare->OnShare();
    f.Frames(2);
    Platform::FileManager::OverrideOpener({});
    f.scene.drawing().SetGraphics(nullptr);
    const std::filesystem::path file = Platform::FileStorage::TemporaryCachePath() / "shared img.png";
    EXPECT_EQ(f.g().results.resultShare->lastShared(), file);
    // Asserted rather than expected, because the next line reads the first element. It also rules
    // out a second opening.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Platform::FileStorage::TemporaryCachePath());
    EXPECT_EQ(f.g().results.resultShare->ShareText().find("Play Mellop by Quorbit Games: \n\n\niOS: "), 0u);
}

}  // namespace
}  // namespace Mellop::Core::Testing
