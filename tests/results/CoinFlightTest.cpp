// The coin flight: every coin given is credited exactly once, one at a time as it lands, at any
// frame rate and through a stall; the save that ends a flight persists them; a game closed in
// the middle of a flight loses none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ResultsStep.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "results/CoinAnimation.h"
#include "results/ResultsFixture.h"

namespace Mellop::Core::Testing {
namespace {

class CoinFlightAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(CoinFlightAtFrameRate, FiveHundredCoinsLandOneByOneAndTheEndSavesThem) {
    ResultsFixture f(GetParam());
    ASSERT_TRUE(f.ReachHome());
    CoinAnimation& flight = *f.g().results.coinAnimation;
    const int before = f.g().inventory->Coins();

    flight.GiveCoins(500, 0.0f);
    EXPECT_TRUE(flight.animationRunning()) << "a flight without delay starts inside GiveCoins";
    EXPECT_EQ(flight.coinAmount->text(), "+500");
    int last = before;
    int biggestStep = 0;
    bool stalled = false;
    const bool ended = f.RunFor(
        [&] {
            // One long frame halfway through: the pieces catch up, none is lost or paid twice.
            if (!stalled && f.g().inventory->Coins() - before > 200) {
                f.driver.Hitch(0.3f);
                stalled = true;
            }
            const int now = f.g().inventory->Coins();
            biggestStep = std::max(biggestStep, now - last);
            EXPECT_GE(now, last);
            last = now;
            return !flight.animationRunning();
        },
        10.0f);
    ASSERT_TRUE(ended);
    EXPECT_EQ(f.g().inventory->Coins(), before + 500);
    EXPECT_EQ(flight.credited(), 500);
    EXPECT_EQ(flight.coinsInFlight(), 0);
    EXPECT_LT(biggestStep, 500) << "coins arrive over several frames, not all at once";
    EXPECT_EQ(f.OnDisk().coins, before + 500) << "the end of a flight writes the save";
    EXPECT_EQ(flight.pieces(), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CoinFlightAtFrameRate, ::testing::Values(20, 30, 60, 144));

TEST(CoinFlight, ADelayedFlightWaitsAndAnEmptyOneStillBurstsAndSaves) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    CoinAnimation& flight = *f.g().results.coinAnimation;
    const int before = f.g().inventory->Coins();

    flight.GiveCoins(1000, 1.0f);
    f.Seconds(0.9f);
    EXPECT_FALSE(flight.animationRunning()) << "nothing happens during the delay";
    EXPECT_EQ(flight.pieces(), 0);
    EXPECT_EQ(flight.coinsInFlight(), 1000) << "coins given are owed from the call on";
    ASSERT_TRUE(f.RunFor([&] { return !flight.animationRunning() && flight.coinsInFlight() == 0; }, 30.0f));
    EXPECT_EQ(f.g().inventory->Coins(), before + 1000);

    f.store().saveData.plays = 77;  // a change only a save can carry to the file
    flight.GiveCoins(0, 0.0f);
    EXPECT_TRUE(flight.animationRunning());
    EXPECT_EQ(flight.coinAmount->text(), "+0");
    EXPECT_GT(flight.pieces(), 0) << "the clouds burst";
    ASSERT_TRUE(f.RunFor([&] { return !flight.animationRunning(); }, 5.0f));
    EXPECT_EQ(f.g().inventory->Coins(), before + 1000);
    EXPECT_EQ(f.OnDisk().plays, 77) << "the file is written when the clouds are gone";
}

TEST(CoinFlight, ClosingTheGameMidFlightCreditsAndSavesEveryCoin) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    CoinAnimation& flight = *f.g().results.coinAnimation;
    const int before = f.g().inventory->Coins();

    flight.GiveCoins(300, 0.0f);
    ASSERT_TRUE(f.RunFor([&] { return f.g().inventory->Coins() > before; }, 5.0f));
    ASSERT_GT(flight.coinsInFlight(), 0);
    flight.GiveCoins(40, 2.0f);  // a second flight still waiting
    ResultsStep::Close(f.g());

    EXPECT_FALSE(flight.animationRunning());
    EXPECT_EQ(flight.coinsInFlight(), 0);
    EXPECT_EQ(f.g().inventory->Coins(), before + 340);
    EXPECT_EQ(f.OnDisk().coins, before + 340);
    f.Seconds(3.0f);
    EXPECT_EQ(f.g().inventory->Coins(), before + 340) << "nothing lands twice after the close";
}

// The clouds of a burst puff out to 500 canvas units from the present at their widest (the middle
// of their flight lies up to the whole radius out), and no farther, at any frame rate.
TEST(CoinFlight, TheCloudsPuffOutToTheirRadiusFromThePresent) {
    constexpr float Radius = 500.0f;
    for (const int fps : {20, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        ResultsFixture f(fps);
        ASSERT_TRUE(f.ReachHome());
        CoinAnimation& flight = *f.g().results.coinAnimation;
        float widest = 0.0f;
        for (int burst = 0; burst < 4; ++burst) {
            flight.GiveCoins(0, 0.0f);
            ASSERT_TRUE(f.RunFor(
                [&] {
                    for (const Platform::Transform* piece : flight.coinContainer->transform().children()) {
                        if (const Platform::RectTransform* rect = piece->gameObject().rectTransform()) {
                            widest =
                                std::max(widest, (rect->anchoredPosition() - flight.presentPos).Length());
                        }
                    }
                    return !flight.animationRunning();
                },
                5.0f));
        }
        EXPECT_GT(widest, 0.9f * Radius);
        EXPECT_LE(widest, Radius + 0.01f);
    }
}

}  // namespace
}  // namespace Mellop::Core::Testing
