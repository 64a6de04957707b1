// Clips streamed from their files as they play: a round mixed from them is the same, sample for
// sample, as one mixed from the same files decoded whole, while they hold only a few seconds each;
// a file that breaks while it streams is one logged line and silence, never a stall.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioClipLoader.h"
#include "platform/AudioFileWriter.h"
#include "platform/AudioMixer.h"
#include "platform/AudioStreamDecoder.h"
#include "platform/AudioTestSignals.h"
#include "platform/AudioVoice.h"
#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

using Testing::kRate;

// A song-like signal: a few tones and a beat, so that every block has its own samples.
std::vector<float> Music(int frames, int channels, double seed) {
    return Testing::Generate(frames, channels, [=](int i, int c) {
        const double t = static_cast<double>(i) / kRate;
        const double beat = (i % (kRate / 2)) < 2000 ? 0.2 : 0.0;
        return static_cast<float>(0.25 * std::sin(2.0 * 3.14159265 * (220.0 + 40.0 * seed + 3.0 * c) * t) +
                                  0.15 * std::sin(2.0 * 3.14159265 * (331.0 * seed) * t + c) +
                                  beat * std::sin(0.05 * i));
    });
}

class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("mellop-stream-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path WriteOgg(const std::string& name, int frames, int channels, double seed) {
        const auto file = folder_ / name;
        EXPECT_TRUE(AudioFileWriter::Write(file, Music(frames, channels, seed), channels, kRate,
                                           AudioFileFormat::OggVorbis));
        return file;
    }

    std::filesystem::path folder_;
};

// Lengths longer than what a stream keeps ahead (so blocks go and come back), a mono one, and
// none a whole number of blocks.
struct SongClip {
    const char* name;
    int frames;
    int channels;
};
const SongClip kSong[] = {
    {"base.ogg", 11 * kRate + 123, 2}, {"bass.ogg", 11 * kRate + 123, 1}, {"drums.ogg", 11 * kRate + 123, 2}};

// The voices of one song on one pulled mixer, played as a game plays them.
struct Round {
    Round(AudioClipLoader& loader, const std::vector<std::filesystem::path>& files,
          AudioClipLoader::Decoding decoding) {
        mixer.SetWaitForDecoding(true);
        for (const auto& file : files) {
            clips.push_back(loader.Load(file, decoding));
            auto voice = mixer.CreateVoice();
            voice->SetClip(clips.back());
            voice->SetLoop(true);
            voice->SetVolume(0.6f);
            voices.push_back(std::move(voice));
        }
    }
    void Each(const std::function<void(AudioVoice&)>& act) {
        for (auto& voice : voices) {
            act(*voice);
        }
        mixer.Commit();
    }
    std::size_t StreamedBytes() const {
        std::size_t bytes = 0;
        for (const auto& clip : clips) {
            bytes += clip->memoryBytes();
        }
        return bytes;
    }

    AudioMixer mixer;
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<std::unique_ptr<AudioVoice>> voices;
};

TEST_F(AudioStreamTest, ARoundMixedFromStreamedClipsIsTheSameBitForBitAsFromClipsDecodedWhole) {
    std::vector<std::filesystem::path> files;
    std::size_t wholeBytes = 0;
    // What the streams may hold at most: for each of two readers (a voice and the fading tail of
    // a cut), the frames ahead of it and the blocks it stands in and just behind.
    std::size_t streamBound = 0;
    constexpr std::int64_t kBlock = AudioClipStream::kBlockFrames;
    for (const SongClip& clip : kSong) {
        files.push_back(
            WriteOgg(clip.name, clip.frames, clip.channels, 1.0 + static_cast<double>(files.size())));
        wholeBytes += static_cast<std::size_t>(clip.frames * clip.channels) * sizeof(std::int16_t);
        streamBound +=
            static_cast<std::size_t>(2 * (AudioStreamDecoder::kAheadFrames + 3 * kBlock) * clip.channels) *
            sizeof(std::int16_t);
    }
    AudioClipLoader wholeLoader(kRate);
    AudioClipLoader streamLoader(kRate);
    Round whole(wholeLoader, files, AudioClipLoader::Decoding::AtOnce);
    Round streamed(streamLoader, files, AudioClipLoader::Decoding::Streamed);
    ASSERT_EQ(streamed.clips[0]->storage(), AudioClip::Storage::Streamed);

    // The rounds' pitches from the slowest to the fastest the game plays, each held long enough
    // to loop; frames of 20 to 144 fps, device buffers and a long hitch; a pause, a jump ahead and
    // a new game from the start on the way.
    const float pitches[] = {0.5f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.3f};
    const int blocks[] = {2400, 333, 800, 256, 48000, 1, 2000, 512};
    const auto play = [](Round& round) {
        round.Each([&](AudioVoice& v) { v.PlayScheduled(round.mixer.clock().samples() + 4800); });
    };
    play(whole);
    play(streamed);
    std::vector<float> a(2 * 48000);
    std::vector<float> b(2 * 48000);
    std::size_t mostStreamed = 0;
    int block = 0;
    for (const float pitch : pitches) {
        for (Round* round : {&whole, &streamed}) {
            round->Each([&](AudioVoice& v) { v.SetPitch(pitch); });
        }
        // Each pitch for 14 s of output: at 0.5 that is more than half the clip, at 2.3 over two loops.
        for (std::int64_t mixed = 0; mixed < 14 * kRate; ++block) {
            const int frames = blocks[block % std::size(blocks)];
            whole.mixer.Mix(a.data(), frames);
            streamed.mixer.Mix(b.data(), frames);
            mixed += frames;
            ASSERT_EQ(std::memcmp(a.data(), b.data(), sizeof(float) * 2 * static_cast<std::size_t>(frames)),
                      0)
                << "pitch " << pitch << ", block " << block;
            mostStreamed = std::max(mostStreamed, streamed.StreamedBytes());
            if (block == 40 || block == 300) {
                for (Round* round : {&whole, &streamed}) {
                    round->Each([](AudioVoice& v) { v.Pause(); });
                    round->Each([](AudioVoice& v) { v.UnPause(); });
                }
            }
            if (block == 120) {
                for (Round* round : {&whole, &streamed}) {
                    round->Each([](AudioVoice& v) { v.SetPosition(9 * kRate); });
                }
            }
            if (block == 500) {
                for (Round* round : {&whole, &streamed}) {
                    round->Each([](AudioVoice& v) { v.Stop(); });
                    play(*round);
                }
            }
        }
    }
    EXPECT_FALSE(streamed.clips[0]->failed());
    // A few seconds around each voice, against the whole clips'.
    EXPECT_LE(mostStreamed, streamBound);
    EXPECT_LT(mostStreamed, wholeBytes);
    EXPECT_GT(mostStreamed, 0u);
}

TEST_F(AudioStreamTest, AStreamDropsWhatNoVoicePlaysAndTakesUpAgainWhereTheNextOneReads) {
    const auto file = WriteOgg("loop.ogg", 8 * kRate, 2, 1.0);
    AudioClipLoader loader(kRate);
    AudioClipLoader wholeLoader(kRate);
    Round streamed(loader, {file}, AudioClipLoader::Decoding::Streamed);
    Round whole(wholeLoader, {file}, AudioClipLoader::Decoding::AtOnce);
    std::vector<float> a(2 * 800);
    std::vector<float> b(2 * 800);
    const auto mix = [&] {
        whole.mixer.Mix(a.data(), 800);
        streamed.mixer.Mix(b.data(), 800);
        return std::memcmp(a.data(), b.data(), sizeof(float) * 2 * 800) == 0;
    };
    streamed.Each([](AudioVoice& v) { v.Play(); });
    whole.Each([](AudioVoice& v) { v.Play(); });
    ASSERT_TRUE(mix());
    EXPECT_GT(streamed.clips[0]->memoryBytes(), 0u);
    // The song changes: its voice goes, the clip stays in the content's cache (here, the round).
    for (Round* round : {&streamed, &whole}) {
        round->voices.clear();
        round->mixer.Commit();
    }
    ASSERT_TRUE(mix());
    for (Round* round : {&streamed, &whole}) {
        round->mixer.Commit();  // the mixer has let go of the clip
    }
    for (int tries = 0; tries < 1000 && streamed.clips[0]->memoryBytes() > 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(streamed.clips[0]->memoryBytes(), 0u);
    // A voice of the next game plays it from the middle: the same samples as the whole clip's.
    for (Round* round : {&streamed, &whole}) {
        round->voices.push_back(round->mixer.CreateVoice());
        AudioVoice& voice = *round->voices.front();
        voice.SetClip(round->clips.front());
        voice.SetLoop(true);
        voice.SetPosition(5 * kRate);
        voice.Play();
        round->mixer.Commit();
    }
    for (int block = 0; block < 200; ++block) {
        ASSERT_TRUE(mix()) << block;
    }
}

struct Breakage {
    const char* name;
    // What happens to the file after its header was read, as the game streams it.
    std::function<void(const std::filesystem::path&)> damage;
};

class BrokenWhileStreaming : public AudioStreamTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenWhileStreaming, IsOneLoggedLineAndSilenceAndTheMixerGoesOn) {
    const auto file = WriteOgg("broken.ogg", 12 * kRate, 2, 2.0);
    LogCapture log;
    AudioClipLoader loader(kRate);
    Round round(loader, {file}, AudioClipLoader::Decoding::Streamed);
    round.clips[0]->OpenHeader();
    GetParam().damage(file);
    round.Each([](AudioVoice& v) { v.Play(); });
    // Pulled and waiting for decoding, as a rendered simulation mixes: a stall would hang here.
    std::vector<float> out(2 * 2400);
    std::int64_t silentSince = -1;
    for (int block = 0; block < 300; ++block) {
        round.mixer.Mix(out.data(), 2400);
        const bool silent = std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; });
        if (!silent) {
            silentSince = -1;
        } else if (silentSince < 0) {
            silentSince = block;
        }
    }
    EXPECT_TRUE(round.clips[0]->failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count("while streaming"), 1);
    EXPECT_GE(silentSince, 0) << "the stem goes silent";
    EXPECT_TRUE(round.voices[0]->isPlaying()) << "the voice, and the clock it keeps, go on";
}

INSTANTIATE_TEST_SUITE_P(
    AudioStreamTest, BrokenWhileStreaming,
    ::testing::Values(Breakage{"CutShort",
                               [](const std::filesystem::path& file) {
                                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
                               }},
                      Breakage{"GarbledInTheMiddle",
                               [](const std::filesystem::path& file) {
                                   const auto size = std::filesystem::file_size(file);
                                   std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                                   f.seekp(static_cast<std::streamoff>(size / 3));
                                   const std::vector<char> garbage(size / 3, '\x5a');
                                   f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
                               }}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Mellop::Platform
