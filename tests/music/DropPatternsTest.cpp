#include "music/DropPatterns.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"

using namespace Mellop::Core;
using Mellop::Platform::Random;

namespace {
DropSequence Lanes(std::vector<DropLocation> lanes) {
    return DropSequence{std::move(lanes)};
}

// Path Start, sectionOne; Start holds [LL, L] (-2, -1) and sectionOne [R, R, RR] (1, 1, 2).
TrackSequence TwoSections() {
    TrackSequence s;
    s.difficultyOrder = {DropDifficulty::Start, DropDifficulty::sectionOne};
    s.startSequences = {Lanes({DropLocation::LL, DropLocation::L})};
    s.section1 = {Lanes({DropLocation::R, DropLocation::R, DropLocation::RR})};
    return s;
}

// A seed under which the lane sequences of the TwoSections walk draw the wanted mirror flags, in
// order. Found by walking: a sequence's flag is drawn when it is taken, that is at Init and right
// after the last offset of the sequence before it (Start has 2 offsets, sectionOne 3).
std::uint64_t SeedForFlags(const std::vector<bool>& flags) {
    const int offsetsBefore[] = {0, 2, 3, 2};
    for (std::uint64_t seed = 1;; ++seed) {
        Random::Seed(seed);
        bool flip = false;
        DropPatterns walk(flip);
        walk.PopulateFromTrackSequence(TwoSections());
        walk.Init();
        bool match = true;
        for (std::size_t i = 0; i < flags.size() && match; ++i) {
            for (int n = 0; n < offsetsBefore[i]; ++n) {
                walk.GetDropX();
            }
            match = flip == flags[i];
        }
        if (match) {
            return seed;
        }
    }
}
}  // namespace

TEST(DropPatterns, OffsetsOfMirroredAndPlainSequencesWithTheLastFollowingTheNextFlag) {
    // Flags of the sequences in order: Start plain, sectionOne mirrored, Start plain, sectionOne mirrored.
    Random::Seed(SeedForFlags({false, true, false, true}));
    bool flip = false;
    DropPatterns patterns(flip);
    patterns.PopulateFromTrackSequence(TwoSections());
    patterns.Init();

    // What the game manager sees: the offset, then the flag as it stands after GetDropX returns,
    // and so the lane offset it places the note at.
    const struct {
        int offset;
        bool flag;
        int lane;
    } expected[] = {
        {-2, false, -2},  // Start, plain
        {-1, true, 1},    // Start's last offset follows sectionOne's flag, drawn as it ran out
        {1, true, -1},    // sectionOne, mirrored
        {1, true, -1},
        {2, false, 2},    // sectionOne's last offset follows the next Start's flag: not mirrored
        {-2, false, -2},  // the path starts over
        {-1, true, 1},
        {1, true, -1},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const int offset = patterns.GetDropX();
        EXPECT_EQ(offset, expected[i].offset) << "note " << i;
        EXPECT_EQ(flip, expected[i].flag) << "note " << i;
        EXPECT_EQ(flip ? -offset : offset, expected[i].lane) << "note " << i;
    }
}

TEST(DropPatterns, InitRestartsThePathAtEveryRoundEnd) {
    Random::Seed(41);
    bool flip = false;
    DropPatterns patterns(flip);
    patterns.PopulateFromTrackSequence(TwoSections());
    patterns.Init();
    EXPECT_EQ(patterns.GetDropX(), -2);
    EXPECT_EQ(patterns.GetDropX(), -1);
    EXPECT_EQ(patterns.GetDropX(), 1);  // into sectionOne
    patterns.Init();                    // game over
    EXPECT_EQ(patterns.GetDropX(), -2);
    EXPECT_EQ(patterns.currentDifficultySequence, std::vector<DropDifficulty>{DropDifficulty::sectionOne});
}

TEST(DropPatterns, ASectionListedTwiceDrawsTwiceAndTheIndexComesBeforeTheFlag) {
    TrackSequence s;
    s.difficultyOrder = {DropDifficulty::sectionTweleve, DropDifficulty::sectionTweleve};
    s.section12 = {Lanes({DropLocation::LL}), Lanes({DropLocation::L}), Lanes({DropLocation::C}),
                   Lanes({DropLocation::R})};
    bool flip = false;
    DropPatterns patterns(flip);
    patterns.PopulateFromTrackSequence(s);

    // The draws in order: a path (one path: [0, 1) still draws), then per lane sequence its index
    // and its flag; the third sequence starts the path over.
    Random::Seed(42);
    std::vector<int> expectedOffsets;
    std::vector<bool> expectedFlags;
    for (int i = 0; i < 3; ++i) {
        if (i != 1) {
            Random::Range(0, 1);
        }
        expectedOffsets.push_back(Random::Range(0, 4) - 2);
        expectedFlags.push_back(Random::Value() < 0.5f);
    }
    Random::Seed(42);
    patterns.Init();
    EXPECT_EQ(patterns.currentDropSequence, std::vector<int>{expectedOffsets[0]});
    EXPECT_EQ(flip, expectedFlags[0]);
    EXPECT_EQ(patterns.GetDropX(), expectedOffsets[0]);
    EXPECT_EQ(flip, expectedFlags[1]);
    EXPECT_EQ(patterns.GetDropX(), expectedOffsets[1]);
    EXPECT_EQ(flip, expectedFlags[2]);  // the third draw starts the path over
}

TEST(DropPatterns, EverySectionIsLoadedAsOffsets) {
    TrackSequence s;
    s.difficultyOrder = {DropDifficulty::sectionThirteen};
    s.section13 = {Lanes({DropLocation::RR, DropLocation::L})};
    bool flip = false;
    DropPatterns patterns(flip);
    patterns.PopulateFromTrackSequence(s);
    EXPECT_EQ(patterns.patterns.size(), 14u);
    EXPECT_EQ(patterns.patterns[DropDifficulty::sectionThirteen], (std::vector<std::vector<int>>{{2, -1}}));
    EXPECT_TRUE(patterns.patterns[DropDifficulty::Start].empty());
    EXPECT_EQ(patterns.gamePaths,
              (std::vector<std::vector<DropDifficulty>>{{DropDifficulty::sectionThirteen}}));
}

TEST(DropPatterns, BadPatternsDropInTheCentreAndSaySoOnce) {
    Mellop::Platform::LogCapture log;
    TrackSequence s;
    s.difficultyOrder = {DropDifficulty::sectionTwo};  // a section without lane sequences
    bool flip = false;
    DropPatterns patterns(flip);
    patterns.PopulateFromTrackSequence(s);
    patterns.Init();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(patterns.GetDropX(), 0);
    }
    EXPECT_EQ(log.Count(Mellop::Platform::LogLevel::Error), 1);

    patterns.PopulateFromTrackSequence(TrackSequence{});  // no path at all
    patterns.Init();
    EXPECT_EQ(patterns.GetDropX(), 0);
    EXPECT_EQ(log.Count(Mellop::Platform::LogLevel::Error), 2);
}

TEST(DropSequence, LanesAsOffsetsAndABadLaneNamesTheParameter) {
    EXPECT_EQ(Lanes({DropLocation::LL, DropLocation::L, DropLocation::C, DropLocation::R, DropLocation::RR})
                  .AsIntList(),
              (std::vector<int>{-2, -1, 0, 1, 2}));
    try {
        DropSequence::PosToInt(static_cast<DropLocation>(5));
        FAIL() << "no error";
    } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.Parameter(), "pos");
        EXPECT_EQ(e.Value(), 5);
    }
}
