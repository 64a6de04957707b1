// The present screen's rewards: the plain amount, the advert's amount when an advert is watched to
// the end, the plain one when it is skipped or no advert is there, doubling in event 1, and a
// cancel that pays nothing; the flight carries the reward and the screen closes after it.
#include <gtest/gtest.h>

#include "core/RewardedAdvert.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "results/CoinAnimation.h"
#include "results/PresentScreen.h"
#include "results/ResultsFixture.h"
#include "ui/UiManager.h"

namespace Mellop::Core::Testing {
namespace {

// An advert that stays open for `seconds` frames of polling and ends watched or skipped.
struct FakeAdvert : RewardedAdvert {
    bool completes = true;
    // The advert lasts for a number of questions, not for a time: with 3, the first three calls of
    // adOpen answer true and the fourth false.
    int openPolls = 3;
    int shown = 0;
    // Starts as true, the value the test does not want, so only a call of ShowAd that passes false
    // can clear it.
    bool lastGaveReward = true;
    // Mutable because adOpen is const in the interface and yet has to count its calls.
    mutable int polls = 0;

    void ShowAd(bool giveReward) override {
        ++shown;
        lastGaveReward = giveReward;
        polls = 0;
    }
    // The order matters: until the advert is shown, the first half is false and the call is not
    // counted.
    bool adOpen() const override { return shown > 0 && ++polls <= openPolls; }
    bool didComplete() const override { return completes; }
};

struct Choice {
    const char* what;
    bool advertThere;
    bool choseAd;
    bool completes;
    int event;
    // The rule the screen is held to. With amounts of 10 and 25, say, a watched advert in event 1
    // gives 25 * 2 = 50, and a skipped one 10 * 2 = 20.
    int expected(const PresentCoinAmounts& a) const {
        const int base = choseAd && advertThere && completes ? a.adCoin : a.coin;
        return event == 1 ? base * 2 : base;
    }
};

TEST(PresentScreen, TheRewardFollowsTheChoiceTheAdvertAndTheEvent) {
    const Choice choices[] = {
        {"plain", true, false, true, 0},
        {"advert watched", true, true, true, 0},
        {"advert skipped", true, true, false, 0},
        {"advert watched in event 1", true, true, true, 1},
        {"skipped in event 1", true, true, false, 1},
        {"no advert", false, true, true, 0},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        // A new scene for each row, so that coins and the stored day do not carry over from the
        // one before.
        ResultsFixture f;
        ASSERT_TRUE(f.ReachHome());
        PresentScreen& present = *f.g().results.presentScreen;
        FakeAdvert advert;
        advert.completes = c.completes;
        present.advert = c.advertThere ? &advert : nullptr;
        present.eventID = [event = c.event] { return event; };
        // A fixed day, so that the stored value does not depend on when the test runs.
        present.dayOfMonth = [] { return 17; };
        const int before = f.g().inventory->Coins();
        const int dayBefore = f.store().saveData.day;

        f.g().ui.screens->ShowPresentScreen();
        present.Show();
        const PresentCoinAmounts amounts = present.coinCounts();
        EXPECT_EQ(present.coinButton->text(), std::string("+").append(std::to_string(amounts.coin)))
            << "captions stay undoubled";
        EXPECT_EQ(present.adCoinButton->text(), std::string("+").append(std::to_string(amounts.adCoin)));
        EXPECT_EQ(present.adChoiceButton->activeSelf(), c.advertThere);
        f.Seconds(0.5f);
        present.SelectOption(c.choseAd);
        // Thirty seconds of frame time is only a limit; the run stops as soon as the screen has
        // closed.
        ASSERT_TRUE(f.RunFor([&] { return !f.g().ui.screens->presentScreenOpen; }, 30.0f));
        EXPECT_FALSE(present.screenActive());
        EXPECT_EQ(present.reward(), c.expected(amounts));
        EXPECT_EQ(f.g().inventory->Coins(), before + c.expected(amounts));
        EXPECT_EQ(f.OnDisk().coins, before + c.expected(amounts)) << "the flight's end saves the coins";
        EXPECT_EQ(advert.shown, c.choseAd && c.advertThere ? 1 : 0);
        EXPECT_FALSE(advert.lastGaveReward && advert.shown > 0) << "the present's advert pays nothing itself";
        // Plain means that no advert was shown, not that the plain amount was paid: asking for a
        // missing advert stores the day, while a skipped advert pays the plain amount and leaves
        // the day as it was.
        const bool plain = !(c.choseAd && c.advertThere);
        EXPECT_EQ(f.OnDisk().day, plain ? 17 : dayBefore) << "the plain choice stores today's day";
    }
}

TEST(PresentScreen, CancelClosesAtOnceAndPaysNothing) {
    ResultsFixture f;
    ASSERT_TRUE(f.ReachHome());
    PresentScreen& present = *f.g().results.presentScreen;
    const int before = f.g().inventory->Coins();
    f.g().ui.screens->ShowPresentScreen();
    present.Show();
    f.Frames(3);
    present.OnCancel();
    EXPECT_FALSE(f.g().ui.screens->presentScreenOpen);
    // Coins already on their way would arrive late, so time passes before the balance is compared.
    f.Seconds(3.0f);
    EXPECT_EQ(f.g().inventory->Coins(), before);
    EXPECT_FALSE(f.g().results.coinAnimation->animationRunning());
    // After a cancel the reward reads -1, which keeps "nothing chosen" apart from a reward of 0.
    EXPECT_EQ(present.reward(), -1);
}

}  // namespace
}  // namespace Mellop::Core::Testing
