// Clips from files: written at run time with libsndfile, read back through the loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/AudioClipLoader.h"
#include "platform/AudioFileWriter.h"
#include "platform/AudioTestSignals.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

using Testing::kRate;

// Writes short sine waves to sound files, loads them through AudioClipLoader and checks what a
// clip knows at each moment. The length and rate come from the header and are there at once; the
// samples follow on the loader's thread, or only after a request when the clip is loaded with
// WhenAsked. Tests wait for one clip with WaitUntilLoaded or for the whole loader with WaitIdle,
// and slow decoding with SetChunkPause to catch it midway. A clip counts as loaded once it is
// settled, even by failure, so isLoaded is often checked together with failed.
class AudioClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time apart, and the test's name keeps the
        // tests of one run apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("mellop-clips-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::vector<float>& samples, int channels,
                                int rate, AudioFileFormat format) {
        const auto file = folder_ / name;
        // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and so
        // cannot stand in a function that returns a path.
        EXPECT_TRUE(AudioFileWriter::Write(file, samples, channels, rate, format));
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(AudioClipLoaderTest, AMonoWavStaysMonoAndComesBackSampleForSample) {
    const auto samples = Testing::Sine(12000, 1, 440.0, kRate, 0.7f);
    const auto file = Write("tone.wav", samples, 1, kRate, AudioFileFormat::WavFloat);
    AudioClipLoader loader(kRate);
    auto clip = loader.LoadNow(file);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isLoaded());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->samples(), 12000);
    // Samples are held as 16-bit integers although the file has floats: 12000 mono samples take
    // 24000 bytes.
    EXPECT_EQ(clip->memoryBytes(), 12000u * sizeof(std::int16_t));
    EXPECT_EQ(clip->name(), "tone.wav");
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Allows one 16-bit step for rounding. A sample of 0.7 is 22936.9 steps, so both 22936 and
        // 22937 pass. ASSERT stops at the first bad sample instead of printing thousands.
        ASSERT_NEAR(clip->data()[i] / 32767.0f, samples[i], 1.0f / 32767) << i;
    }
}

TEST_F(AudioClipLoaderTest, LengthAndRateAreKnownAtOnceAndTheSamplesFollowInTheBackground) {
    const auto file = Write("song.ogg", Testing::Sine(44100 * 3, 2, 220.0, 44100, 0.5f), 2, 44100,
                            AudioFileFormat::OggVorbis);
    AudioClipLoader loader(kRate);
    auto clip = loader.Load(file);
    ASSERT_TRUE(clip);
    // Checked before any wait, so these come from the header alone. A sample here counts once for
    // all channels: 132300 of them at 44100 Hz last 3 seconds, in stereo as in mono.
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 44100 * 3);
    EXPECT_DOUBLE_EQ(clip->length(), 3.0);
    EXPECT_EQ(clip->channels(), 2);
    clip->WaitUntilLoaded();
    EXPECT_FALSE(clip->failed());
    // Storage is counted at the loader's rate, not the file's: three seconds take kRate * 3
    // frames, while samples() stays at 132300.
    EXPECT_EQ(clip->storedFrames(), kRate * 3);
    EXPECT_EQ(clip->decodedFrames(), kRate * 3);
}

TEST_F(AudioClipLoaderTest, AClipAtAnotherRateIsConvertedOnceAndPlaysAtItsOwnSpeed) {
    // 1 kHz at 44.1 kHz, stored at 48 kHz: the stored samples must be the same 1 kHz sine.
    const auto file =
        Write("tone.wav", Testing::Sine(44100, 1, 1000.0, 44100, 0.8f), 1, 44100, AudioFileFormat::WavFloat);
    AudioClipLoader loader(kRate);
    auto clip = loader.LoadNow(file);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->storedFrames(), kRate);
    float worst = 0.0f;
    for (int i = 100; i < kRate - 100; ++i) {  // away from the ends, where the filter sees silence
        // The expected wave is computed at kRate. Samples stored without conversion would give
        // another pitch and drift away from it within a few periods.
        const float expected =
            0.8f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate));
        worst = std::max(worst, std::abs(clip->data()[i] / 32767.0f - expected));
    }
    // The bound is about 33 steps of 16 bits, wide enough for rounding and the filter's own error
    // but far too narrow for a wrong pitch or a shift in time.
    EXPECT_LT(worst, 1e-3f);

    // One second of output moves the voice by one second of the clip's own samples.
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->Play();
    Testing::Render(mixer, kRate / 2);
    // Half a second of output is 22050 samples at the clip's own 44100 Hz. Counted in stored
    // frames it would be kRate / 2, so this catches a voice that reports its place in the
    // converted data.
    EXPECT_NEAR(voice->position(), 22050.0, 1e-6);
}

TEST_F(AudioClipLoaderTest, AClipDecodedWhenAskedKeepsNoSamplesUntilAskedThenMatchesOneDecodedAtOnce) {
    const auto file = Write("stem.ogg", Testing::Sine(44100 * 2, 2, 330.0, 44100, 0.5f), 2, 44100,
                            AudioFileFormat::OggVorbis);
    AudioClipLoader loader(kRate);
    auto atOnce = loader.Load(file);
    auto asked = loader.Load(file, AudioClipLoader::Decoding::WhenAsked);
    ASSERT_TRUE(asked);
    // Once the loader is idle it has had its chance to decode both clips, so a count of zero below
    // means the second was left alone and not merely still waiting.
    loader.WaitIdle();
    // The header is there, the samples are not: nothing decodes until the clip is asked for.
    EXPECT_EQ(asked->samples(), 44100 * 2);
    EXPECT_EQ(asked->storedFrames(), kRate * 2);
    EXPECT_FALSE(asked->isLoaded());
    EXPECT_EQ(asked->decodedFrames(), 0);

    asked->RequestDecode();
    asked->RequestDecode();  // a second request changes nothing
    asked->WaitUntilLoaded();
    loader.WaitIdle();
    ASSERT_TRUE(atOnce->isLoaded());
    EXPECT_FALSE(asked->failed());
    ASSERT_EQ(asked->decodedFrames(), atOnce->decodedFrames());
    // The data holds one value per channel for each frame, so a stereo clip has twice as many
    // values as frames. The assertion before it makes sure both clips have decoded equally far
    // before their data is compared.
    const std::size_t values = static_cast<std::size_t>(asked->storedFrames() * asked->channels());
    EXPECT_TRUE(std::equal(asked->data(), asked->data() + values, atOnce->data()));
}

TEST_F(AudioClipLoaderTest, AVoiceToldToPlayAsksForItsClip) {
    const auto file =
        Write("loop.wav", Testing::Sine(9600, 1, 440.0, kRate, 0.5f), 1, kRate, AudioFileFormat::WavFloat);
    AudioClipLoader loader(kRate);
    AudioMixer mixer;
    for (const bool scheduled : {false, true}) {
        SCOPED_TRACE(scheduled ? "PlayScheduled" : "Play");
        auto clip = loader.Load(file, AudioClipLoader::Decoding::WhenAsked);
        auto voice = mixer.CreateVoice();
        voice->SetClip(clip);
        // Waiting here shows that giving the clip to a voice is not yet a request.
        loader.WaitIdle();
        EXPECT_EQ(clip->decodedFrames(), 0);
        if (scheduled) {
            // The start lies a second ahead and the mixer is not rendered in this test, so the
            // request has to come from the call itself, early enough for the samples to be ready
            // in time.
            voice->PlayScheduled(mixer.clock().samples() + kRate);
        } else {
            voice->Play();
        }
        clip->WaitUntilLoaded();
        EXPECT_FALSE(clip->failed());
        EXPECT_EQ(clip->decodedFrames(), 9600);
    }
}

TEST_F(AudioClipLoaderTest, ClipsAskedTogetherDecodeInTurnsSoThatEachHasItsStartEarly) {
    const auto file = Write("long.ogg", Testing::Sine(44100 * 4, 2, 330.0, 44100, 0.5f), 2, 44100,
                            AudioFileFormat::OggVorbis);
    AudioClipLoader loader(kRate);
    loader.SetChunkPause(std::chrono::milliseconds(5));  // each clip takes about a quarter second
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 3; ++i) {
        clips.push_back(loader.Load(file));
    }
    // The last one asked has decoded some before the first one is done.
    while (clips.back()->decodedFrames() == 0) {
        // Spins until the loader's thread has given the last clip its first frames. The check that
        // follows relies on the pause: it keeps the first clip from finishing in the meantime.
        std::this_thread::yield();
    }
    EXPECT_FALSE(clips.front()->isLoaded());
    // The pause has done its work once the turns have been seen, so the rest is decoded at full
    // speed.
    loader.SetChunkPause({});
    loader.WaitIdle();
    for (const auto& clip : clips) {
        EXPECT_TRUE(clip->isLoaded());
        EXPECT_FALSE(clip->failed());
    }
}

TEST_F(AudioClipLoaderTest, AClipAskedForAfterTheLoaderStoppedEndsFailedAndSilent) {
    const auto file =
        Write("late.wav", Testing::Sine(4000, 1, 440.0, kRate, 0.5f), 1, kRate, AudioFileFormat::WavFloat);
    auto loader = std::make_unique<AudioClipLoader>(kRate);
    auto clip = loader->Load(file, AudioClipLoader::Decoding::WhenAsked);
    auto dropped = loader->Load(file, AudioClipLoader::Decoding::WhenAsked);
    dropped.reset();  // never asked for: its file is closed with it
    loader.reset();
    EXPECT_FALSE(clip->isLoaded());
    // With its loader gone, nothing is left to decode the clip. The request must settle it as
    // failed at once, or a caller of WaitUntilLoaded would wait for ever.
    clip->RequestDecode();
    EXPECT_TRUE(clip->isLoaded());
    EXPECT_TRUE(clip->failed());
}

TEST_F(AudioClipLoaderTest, AMissingOrBrokenFileIsLoggedOnceAndPlaysNothing) {
    const auto broken = folder_ / "broken.ogg";
    std::ofstream(broken) << "not a sound file";
    AudioClipLoader loader(kRate);
    {
        // Missing: known at once, no clip.
        LogCapture log;
        const auto missing = folder_ / "missing.ogg";
        EXPECT_EQ(loader.Load(missing), nullptr);
        EXPECT_EQ(loader.LoadNow(missing), nullptr);
        // Two calls, two lines: each load reports the missing file for itself.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(log.Count(missing.string()), 2);
    }
    {
        // There but not sound: found out when its header is opened, an empty failed clip.
        LogCapture log;
        auto clip = loader.Load(broken);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), 0);
        EXPECT_EQ(clip->storedFrames(), 0);
        clip->WaitUntilLoaded();
        EXPECT_TRUE(clip->failed());
        // The loader's thread may log as well, so the lines are counted only when it is idle; a
        // second report of the same clip would show up here.
        loader.WaitIdle();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(broken.string()), 1);
    }
    // A new capture, for the line of LoadNow alone. LoadNow cannot put the bad news off as Load
    // does, so it returns null for the same file.
    LogCapture log;
    EXPECT_EQ(loader.LoadNow(broken), nullptr);
    EXPECT_EQ(log.Count(broken.string()), 1);
}

TEST_F(AudioClipLoaderTest, AVorbisStreamCutShortIsLoggedOnceAndPlaysNothingOnAnyThread) {
    // Cut in half, the stream has lost its last page and with it its length: libsndfile says it
    // does not know it.
    const auto whole = Write("whole.ogg", Testing::Sine(kRate * 4, 2, 330.0, kRate, 0.5f), 2, kRate,
                             AudioFileFormat::OggVorbis);
    const std::string bytes = [&whole] {
        std::ifstream in(whole, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const auto cut = folder_ / "cut.ogg";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    AudioClipLoader loader(kRate);
    {
        // Opened here, on the loader's thread, or by a voice given it before the loader gets to it.
        LogCapture log;
        auto atOnce = loader.Load(cut);
        auto whenAsked = loader.Load(cut, AudioClipLoader::Decoding::WhenAsked);
        auto openedHere = loader.Load(cut, AudioClipLoader::Decoding::WhenAsked);
        ASSERT_TRUE(atOnce && whenAsked && openedHere);
        // Asking for the length needs the header, so this thread opens the file unless the
        // loader's thread got there first. Either way the clip ends up empty.
        EXPECT_EQ(openedHere->samples(), 0);
        loader.WaitIdle();
        for (const auto& clip : {atOnce, whenAsked, openedHere}) {
            EXPECT_EQ(clip->samples(), 0);
            EXPECT_EQ(clip->storedFrames(), 0);
            // A request for a clip that has already failed must neither revive it nor log again,
            // which is why three clips still make three lines.
            clip->RequestDecode();
            clip->WaitUntilLoaded();
            EXPECT_TRUE(clip->failed());
        }
        loader.WaitIdle();
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_EQ(log.Count(cut.string()), 3);  // one line for each clip
    }
    LogCapture log;
    EXPECT_EQ(loader.LoadNow(cut), nullptr);
    EXPECT_EQ(log.Count(cut.string()), 1);
}

TEST(AudioClip, AHeaderLengthWhoseStorageCannotBeCountedLeavesTheClipEmptyAndFailedWithOneLine) {
    // Lengths a broken header may give: the storage's size would overflow, stored as they are or
    // converted from another rate.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // In the second case kLargest / 2 + 1 is 2^62 frames, and two channels make 2^63 values, one
    // more than 64 signed bits can hold. In the third the length alone looks harmless, but
    // multiplying it by a sample rate, as a conversion may, goes past the limit.
    const struct {
        int rate;
        int channels;
        std::int64_t samples;
    } cases[] = {{kRate, 1, kLargest},
                 {kRate, 2, kLargest / 2 + 1},
                 {44100, 1, kLargest / 1000},
                 {44100, 2, kLargest}};
    for (const auto& header : cases) {
        LogCapture log;
        // The clip gets its header from a function, so no such file has to exist. The case is
        // captured by value, so the function does not depend on the loop variable whenever it is
        // called.
        auto clip = AudioClip::CreatePending("huge.ogg", kRate, [header] {
            return std::optional<AudioClip::SourceHeader>({header.channels, header.rate, header.samples});
        });
        EXPECT_EQ(clip->samples(), 0) << header.rate << " Hz, " << header.samples;
        EXPECT_EQ(clip->storedFrames(), 0);
        EXPECT_TRUE(clip->failed());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count("huge.ogg"), 1);
    }
    // A caller that gives the length itself gets an exception; only a length read from a header
    // turns into a failed clip.
    EXPECT_THROW(AudioClip::CreateEmpty("huge", 2, kRate, kLargest, kRate), ArgumentOutOfRangeError);
}

TEST_F(AudioClipLoaderTest, AHeaderIsKnownWhenAskedForWhileAnotherClipDecodes) {
    const auto longFile = Write("long.ogg", Testing::Sine(44100 * 6, 2, 330.0, 44100, 0.5f), 2, 44100,
                                AudioFileFormat::OggVorbis);
    const auto shortFile =
        Write("short.wav", Testing::Sine(4000, 1, 440.0, kRate, 0.5f), 1, kRate, AudioFileFormat::WavFloat);
    AudioClipLoader loader(kRate);
    loader.SetChunkPause(std::chrono::milliseconds(20));  // the long clip takes over a second
    auto longClip = loader.Load(longFile);
    std::vector<std::shared_ptr<AudioClip>> shortClips;
    for (int i = 0; i < 5; ++i) {
        shortClips.push_back(loader.Load(shortFile));
    }
    // Asked for on this thread while the loader decodes: opened here or by the loader, once.
    for (const auto& clip : shortClips) {
        EXPECT_EQ(clip->samples(), 4000);
        EXPECT_EQ(clip->channels(), 1);
        // The header is known while the samples are still missing. This needs the pause set above,
        // without which the loader could finish these short clips before they are checked.
        EXPECT_FALSE(clip->isLoaded());
    }
    EXPECT_EQ(longClip->frequency(), 44100);
    EXPECT_FALSE(longClip->isLoaded());
    loader.SetChunkPause({});
    loader.WaitIdle();
    for (const auto& clip : shortClips) {
        EXPECT_TRUE(clip->isLoaded());
        EXPECT_FALSE(clip->failed());
        EXPECT_EQ(clip->decodedFrames(), 4000);
    }
}

TEST_F(AudioClipLoaderTest, ClipsDroppedBeforeTheyAreDecodedAreLeftAndTheLoaderStopsCleanly) {
    const auto file = Write("long.ogg", Testing::Sine(44100 * 8, 2, 330.0, 44100, 0.5f), 2, 44100,
                            AudioFileFormat::OggVorbis);
    auto kept = std::make_unique<AudioClipLoader>(kRate);
    for (int i = 0; i < 4; ++i) {
        // The returned pointer is a temporary, so the clip loses its owner at the end of this
        // statement, most likely before the loader has come to it.
        EXPECT_TRUE(kept->Load(file));  // dropped at once
    }
    auto clip = kept->Load(file);
    // Destroying the loader must not wait for eight seconds of sound to be decoded, and it must
    // settle the clip still held here so that nobody is left waiting for it.
    kept.reset();  // stops mid-way; the clip still waiting ends failed and silent
    EXPECT_TRUE(clip->isLoaded());
}

}  // namespace
}  // namespace Mellop::Platform
