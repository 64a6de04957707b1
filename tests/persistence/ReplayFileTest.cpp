// The replay file: what is written reads back the same, the frames cost about a byte when nothing
// changes, and what is cut short, damaged, of another version or out of range is refused with a
// reason, never read in part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "persistence/ReplayFile.h"
#include "platform/Compression.h"

namespace Mellop::Core {
namespace {

Replay Sample(int frames) {
    Replay r;
    r.header.gameVersion = "1.0";
    r.header.contentVersion = "c1-0123456789abcdef";
    r.header.song = "ode-to-joy";
    r.header.difficulty = TrackDifficulty::Hard;
    r.header.theme = "Frog";
    r.header.randomState = {1u, 2u, 3u, 0xFFFFFFFFu};
    r.header.sectionsToCome = {0, 3, 13};
    r.header.lanesToCome = {-2, 0, 2};
    r.header.lanesMirrored = true;
    r.header.startTime = 12.5;
    r.header.startUnscaledTime = 13.25;
    r.header.startRealtime = 14.125;
    r.header.physicsPhase = 0.0125;
    r.header.touchMultiplier = 6.5f;
    r.header.latencySeconds = -0.04f;
    r.header.result = {321, 300, 7, ReplayEnd::Left};
    for (int i = 0; i < frames; ++i) {
        ReplayFrame f;
        f.seconds = i % 50 == 49 ? 0.4f : 1.0f / 60.0f;
        f.audioSamples = i % 3 == 0 ? 801 : 800;
        f.down = i > 10;
        f.x = 540.0f + static_cast<float>(i % 37) * 3.25f;
        f.y = 1500.0f;
        if (i == 11) {
            f.transitions.push_back({true, 530.0f, 1490.0f, -0.004});
        }
        if (i == 20) {
            f.controls = {1, 2, 3};
        }
        f.outsideDraws = i % 17 == 0 ? 2 : 0;
        f.catcherMilli = -1200 + i * 7;
        f.score = i / 10;
        f.gameSeconds = i < 100 ? 1.0f / 60.0f : 0.0f;
        r.frames.push_back(f);
    }
    return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Replay replay = Sample(500);
    const ReplayRead read = ReplayFile::Decode(ReplayFile::Encode(replay));
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(*read.replay, replay);
    const ReplayRead header = ReplayFile::DecodeHeader(ReplayFile::Encode(replay));
    ASSERT_TRUE(header.replay) << header.problem;
    EXPECT_EQ(header.replay->header, replay.header);
    EXPECT_TRUE(header.replay->frames.empty());
}

TEST(ReplayFile, AnEmptyGameReadsBack) {
    const Replay replay = Sample(0);
    const ReplayRead read = ReplayFile::Decode(ReplayFile::Encode(replay));
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(*read.replay, replay);
}

TEST(ReplayFile, SteadyFramesTakeLittleRoom) {
    // Ten minutes at 60 fps with the finger still: the frames cost next to nothing packed.
    Replay replay = Sample(0);
    replay.frames.assign(
        36000, ReplayFrame{1.0f / 60.0f, 800, true, 540.0f, 1500.0f, {}, {}, 0, 0, 0, 1.0f / 60.0f});
    EXPECT_LT(ReplayFile::Encode(replay).size(), 1000u);
}

// Every proper prefix of a replay is refused, and so is the replay with a byte after it.
TEST(ReplayFile, WhatIsCutShortOrRunsOnIsRefused) {
    const std::vector<std::uint8_t> bytes = ReplayFile::Encode(Sample(40));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const ReplayRead read = ReplayFile::Decode(std::span(bytes.data(), size));
        EXPECT_FALSE(read.replay) << "a prefix of " << size << " bytes read";
        EXPECT_FALSE(read.problem.empty());
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReplayFile::Decode(longer).replay);
}

// The header's place of a field: magic (8), version (2), header length (1: under 128 bytes).
constexpr std::size_t HeaderStart = 11;

struct Damage {
    const char* name;
    std::size_t at;       // byte offset from the start of the file
    std::uint8_t value;   // written there
    const char* problem;  // part of the reason given
};

class ReplayFileDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ReplayFileDamage, IsRefusedWithItsReason) {
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(Sample(40));
    const Damage& d = GetParam();
    bytes.at(d.at) = d.value;
    const ReplayRead read = ReplayFile::Decode(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.problem.find(d.problem), std::string::npos) << read.problem;
}

// The sample's header: version "1.0" (4 bytes), content version (20), song (11), difficulty (1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileDamage,
    ::testing::Values(Damage{"NotOurs", 0, 'X', "not a Mellop replay"},
                      Damage{"LaterVersion", 8, 2, "format version 2 is not one this game reads"},
                      Damage{"HugeHeader", 10, 0xFF, "cut short"},
                      Damage{"LongText", HeaderStart, 0xFF, "more than 256"},
                      Damage{"UnknownDifficulty", HeaderStart + 4 + 20 + 11, 9, "difficulty (9)"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(ReplayFile, DamagedFramesAreRefused) {
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(Sample(400));
    // The zstd frame's last bytes: its checksum or its last block.
    bytes[bytes.size() - 3] ^= 0x5A;
    const ReplayRead read = ReplayFile::Decode(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.problem.find("frames"), std::string::npos) << read.problem;
}

TEST(ReplayFile, AHugeFileIsRefusedUnread) {
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(Sample(1));
    bytes.resize(ReplayFile::MaxFileBytes + 1);
    const ReplayRead read = ReplayFile::Decode(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.problem.find("larger than"), std::string::npos);
}

TEST(ReplayFile, FramesThatUnpackToMoreThanTheLimitAreRefused) {
    // A zstd bomb: a few kilobytes that unpack to 20 MB of zero bytes.
    const std::vector<std::uint8_t> zeros(20 * 1024 * 1024, 0);
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(Sample(0));
    const std::vector<std::uint8_t> empty = Platform::Compression::Compress(std::vector<std::uint8_t>{0});
    bytes.resize(bytes.size() - empty.size());
    const std::vector<std::uint8_t> bomb = Platform::Compression::Compress(zeros);
    bytes.insert(bytes.end(), bomb.begin(), bomb.end());
    const ReplayRead read = ReplayFile::Decode(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.problem.find("more than"), std::string::npos) << read.problem;
}

TEST(ReplayFile, AFrameCountBeyondTheBytesIsRefusedWithoutReservingForIt) {
    // The frames: a count of 900,000 and nothing after it.
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(Sample(0));
    const std::vector<std::uint8_t> empty = Platform::Compression::Compress(std::vector<std::uint8_t>{0});
    bytes.resize(bytes.size() - empty.size());
    const std::vector<std::uint8_t> count =
        Platform::Compression::Compress(std::vector<std::uint8_t>{0xA0, 0xF7, 0x36});
    bytes.insert(bytes.end(), count.begin(), count.end());
    const ReplayRead read = ReplayFile::Decode(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.problem.find("cut short"), std::string::npos) << read.problem;
}

}  // namespace
}  // namespace Mellop::Core
