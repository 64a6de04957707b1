#include "playfield/AutoplayBot.h"

#include <gtest/gtest.h>

#include <array>

#include "BotScene.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;

namespace {

// The five lanes at full spread on the reference view (a quarter and an eighth of 5.625).
constexpr std::array<float, 5> Lanes{-1.40625f, -0.703125f, 0.0f, 0.703125f, 1.40625f};

std::vector<BotScene::Note> LaneRun(int count, double gap, unsigned seed, int maxJump = 4) {
    std::vector<BotScene::Note> notes;
    unsigned state = seed;
    int lane = 2;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const int jump = static_cast<int>((state >> 16) % static_cast<unsigned>(2 * maxJump + 1)) - maxJump;
        lane = std::clamp(lane + jump, 0, 4);
        notes.push_back({1.0 + gap * i, Lanes[static_cast<std::size_t>(lane)]});
    }
    return notes;
}

}  // namespace

TEST(AutoplayBot, PerfectCatchesDenseRunsAcrossTheLanesThroughTheRealDrag) {
    // Song seconds between notes, the pitch (round speed), the largest lane jump and the player's
    // touch multiplier. The densest songs have notes 0.21 s apart; at pitch 1.9 (the last Comedy
    // round) that is 6.6 frames, barely one sample of the body's lag.
    const struct {
        double gap;
        float pitch;
        int maxJump;
        float multiplier;
    } cases[] = {
        {0.25, 1.0f, 4, 4.0f}, {0.21, 1.24f, 4, 4.0f}, {0.21, 1.9f, 2, 4.0f},
        {0.15, 1.5f, 2, 4.0f}, {0.21, 1.24f, 4, 1.0f}, {0.21, 1.24f, 4, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " pitch " << c.pitch << " jump " << c.maxJump
                                        << " multiplier " << c.multiplier);
        BotScene scene(AutoplayStyle{});
        scene.field.settings->touchMultiplier = c.multiplier;
        int flips = 0;
        scene.catcher->jumpFlipDustParticles = {"dust", [&](Mellop::Platform::GameObject&) { ++flips; }};
        scene.Play(LaneRun(40, c.gap, 5, c.maxJump), c.pitch);
        EXPECT_EQ(scene.catches(), 40);
        EXPECT_EQ(scene.dinks(), 0);
        EXPECT_EQ(scene.drops(), 0);
        EXPECT_TRUE(scene.field.g.playfield.touch->touchActive);  // one finger, down all along
        EXPECT_EQ(flips, 0);
        // Between one catchable's arrival and the next the plan is followed on, not solved again.
        EXPECT_GT(scene.bot->planner().followedOn(), 4 * scene.bot->planner().solves());
    }
}

TEST(AutoplayBot, PlansAheadThroughRunsOfLongJumps) {
    // Jumps of up to three or four lanes, a note every 6 to 8 frames: after a long jump a bot
    // aiming at one catchable at a time arrives too late for the next (it catches 39, 34 and 20
    // of these 40). Planning the way through the next notes at once leaves it where the one after
    // can still be reached.
    const struct {
        double gap;
        float pitch;
        int maxJump;
    } cases[] = {{0.21, 1.65f, 4}, {0.21, 1.9f, 3}, {0.19, 1.5f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " pitch " << c.pitch << " jump " << c.maxJump);
        BotScene scene(AutoplayStyle{});
        scene.Play(LaneRun(40, c.gap, 5, c.maxJump), c.pitch);
        EXPECT_EQ(scene.catches(), 40);
        EXPECT_EQ(scene.drops(), 0);
        EXPECT_EQ(scene.dinks(), 0);
    }
}

TEST(AutoplayBot, ANoteWinsOverACoinReachingTheCatchLineWithIt) {
    BotScene scene(AutoplayStyle{});
    std::vector<BotScene::Note> notes;
    for (int i = 0; i < 10; ++i) {
        notes.push_back({1.0 + 0.5 * i, Lanes[0]});
        notes.push_back({1.0 + 0.5 * i, Lanes[4], true});
    }
    // Coins on their own are caught.
    for (int i = 0; i < 5; ++i) {
        notes.push_back({7.0 + 0.5 * i, Lanes[static_cast<std::size_t>(i)], true});
    }
    scene.Play(notes);
    EXPECT_EQ(scene.drops(), 0);
    EXPECT_EQ(scene.catches(), 15);
    EXPECT_EQ(scene.field.inventory.coins, 5);
}

TEST(AutoplayBot, RandomMissLetsItsShareFallCleanlyAndCatchesTheRest) {
    for (float chance : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(chance);
        BotScene scene(AutoplayStyle{AutoplayStyle::Mode::RandomMiss, chance});
        scene.field.settings->energyLossPerDrop = 0.0f;  // the round goes on through every drop
        scene.Play(LaneRun(60, 0.25, 9, 4), 1.24f);
        EXPECT_EQ(scene.bot->catchablesSeen(), 60);
        EXPECT_EQ(scene.drops(), scene.bot->missesChosen());
        EXPECT_EQ(scene.catches(), 60 - scene.bot->missesChosen());
        EXPECT_EQ(scene.dinks(), 0);  // stood clear of the rim
        EXPECT_NEAR(scene.bot->missesChosen(), 60 * chance, 60 * 0.15);
    }
}

TEST(AutoplayBot, ASeededGameReplaysTheSameMisses) {
    std::vector<int> catches;
    for (int run = 0; run < 2; ++run) {
        BotScene scene(AutoplayStyle{AutoplayStyle::Mode::RandomMiss, 0.4f});
        scene.field.settings->energyLossPerDrop = 0.0f;
        Mellop::Platform::Random::Seed(1234);
        scene.Play(LaneRun(30, 0.3, 3, 2));
        catches.push_back(scene.catches());
        catches.push_back(scene.bot->missesChosen());
    }
    EXPECT_EQ(catches[0], catches[2]);
    EXPECT_EQ(catches[1], catches[3]);
}

TEST(AutoplayBot, IdleNeverTouchesTheScreen) {
    BotScene scene(AutoplayStyle{AutoplayStyle::Mode::Idle});
    scene.field.settings->energyLossPerDrop = 0.0f;
    scene.Play({{1.0, Lanes[1]}, {1.5, Lanes[3]}, {2.0, Lanes[4]}});
    EXPECT_FALSE(scene.field.g.playfield.touch->touchActive);
    EXPECT_EQ(scene.catcher->state, Catcher::State::Idle);
    EXPECT_EQ(scene.catcher->transform().position().x, 0.0f);
    EXPECT_EQ(scene.drops(), 3);
}

TEST(AutoplayBot, StylesReadFromTheirNames) {
    using Mode = AutoplayStyle::Mode;
    const struct {
        const char* text;
        bool valid;
        Mode mode;
        float chance;
    } cases[] = {
        {"perfect", true, Mode::Perfect, 0.0f},
        {"idle", true, Mode::Idle, 0.0f},
        {"miss:0.25", true, Mode::RandomMiss, 0.25f},
        {"miss:1", true, Mode::RandomMiss, 1.0f},
        {"miss:0", true, Mode::RandomMiss, 0.0f},
        {"miss:1.5", false, Mode::Perfect, 0.0f},
        {"miss:-0.1", false, Mode::Perfect, 0.0f},
        {"miss:", false, Mode::Perfect, 0.0f},
        {"miss:0.2x", false, Mode::Perfect, 0.0f},
        {"Perfect", false, Mode::Perfect, 0.0f},
        {"", false, Mode::Perfect, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<AutoplayStyle> style = AutoplayStyle::Parse(c.text);
        ASSERT_EQ(style.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(style->mode, c.mode);
            EXPECT_EQ(style->missChance, c.chance);
            EXPECT_EQ(AutoplayStyle::Parse(style->Name())->missChance, c.chance);
        }
    }
}
