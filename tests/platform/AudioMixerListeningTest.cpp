// A mixer nobody listens to moves its voices exactly as a rendering one does: the same commands
// given to both leave every voice with the same position and state at the end of every block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSignals.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"

namespace Mellop::Platform {
namespace {

using Testing::kRate;
using Testing::Sine;

struct VoiceSetup {
    int frames;  // clip length, its own samples
    int channels;
    int frequency;  // the clip's own rate (44.1 kHz ones are converted at load)
    float pitch;
    bool loop;
    float volume;
    int scheduledAt;  // clock sample of a scheduled start; -1: Play at once
};

// One voice-heavy second: pitches from still to the highest, loops shorter than a block and
// one-shots that end inside blocks, mono and stereo, converted clips, silent voices, starts in
// the future and already past when the mixer sees them.
const std::vector<VoiceSetup> kVoices = {
    {48000, 2, kRate, 1.0f, true, 1.0f, -1},     {30000, 1, kRate, 1.24f, true, 0.5f, 0},
    {20000, 2, 44100, 1.9f, true, 0.3f, 1000},   {5000, 1, kRate, 2.3f, false, 0.8f, -1},
    {700, 1, kRate, 0.8f, true, 0.0f, 500},      {100, 2, kRate, 8.0f, true, 0.2f, -1},
    {9000, 1, 44100, 0.5f, false, 1.0f, 12345},  {4800, 2, kRate, 1.0f, false, 0.0f, -1},
    {3, 1, kRate, 1.75f, true, 0.6f, -1},        {40000, 1, kRate, 0.0f, true, 1.0f, -1},
    {24000, 2, kRate, 1.33f, false, 0.4f, 2000}, {60000, 1, kRate, 1.1f, true, 0.0f, 30000},
};

class Rig {
public:
    Rig(bool listening, const std::vector<std::shared_ptr<AudioClip>>& clips) {
        mixer.SetListening(listening);
        for (std::size_t i = 0; i < kVoices.size(); ++i) {
            const VoiceSetup& setup = kVoices[i];
            auto voice = mixer.CreateVoice();
            voice->SetClip(clips[i]);
            voice->SetPitch(setup.pitch);
            voice->SetLoop(setup.loop);
            voice->SetVolume(setup.volume);
            if (setup.scheduledAt >= 0) {
                voice->PlayScheduled(setup.scheduledAt);
            } else {
                voice->Play();
            }
            voices.push_back(std::move(voice));
        }
    }

    // The changes a game makes between blocks: pitch and volume ramps, pauses, cuts, jumps,
    // restarts of voices that ended, a start already past.
    void Change(int block) {
        const auto n = voices.size();
        AudioVoice& a = *voices[static_cast<std::size_t>(block) % n];
        AudioVoice& b = *voices[static_cast<std::size_t>(block * 7 + 3) % n];
        switch (block % 6) {
            case 0:
                a.SetPitch(0.6f + 0.13f * static_cast<float>(block % 11));
                break;
            case 1:
                a.SetVolume(block % 4 == 1 ? 0.0f : 0.7f);
                break;
            case 2:
                if (a.isPaused()) {
                    a.UnPause();
                } else {
                    a.Pause();
                }
                break;
            case 3:
                a.SetPosition(block * 37 % 3000);
                b.Play();
                break;
            case 4:
                a.Stop();
                a.Play();
                break;
            case 5:
                b.PlayScheduled(mixer.clock().samples() - 300 + block % 700);
                break;
        }
        mixer.Commit();
    }

    AudioMixer mixer;
    std::vector<std::unique_ptr<AudioVoice>> voices;
};

// One sine clip for each voice of kVoices.
std::vector<std::shared_ptr<AudioClip>> VoiceClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const VoiceSetup& setup : kVoices) {
        clips.push_back(
            AudioClip::FromSamples("voice", Sine(setup.frames, setup.channels, 330.0, setup.frequency, 0.3f),
                                   setup.channels, setup.frequency, kRate));
    }
    return clips;
}

TEST(AudioMixerListening, MovingVoicesWithoutRenderingKeepsEveryPositionSampleExact) {
    const std::vector<std::shared_ptr<AudioClip>> clips = VoiceClips();
    Rig rendered(true, clips);
    Rig advanced(false, clips);
    rendered.mixer.Commit();
    advanced.mixer.Commit();
    // Block lengths as outputs ask for them: frames at 60 and 144 fps, device buffers, single
    // samples and one long frame.
    const std::vector<int> blocks = {800, 256, 1, 333, 37, 4800, 512, 2, 800, 1024};
    std::vector<float> out(2 * 4800);
    std::vector<float> silent(2 * 4800);
    int mixed = 0;
    for (int block = 0; mixed < kRate; ++block) {
        const int frames = blocks[static_cast<std::size_t>(block) % blocks.size()];
        rendered.mixer.Mix(out.data(), frames);
        advanced.mixer.Mix(silent.data(), frames);
        mixed += frames;
        for (std::size_t v = 0; v < kVoices.size(); ++v) {
            SCOPED_TRACE("block " + std::to_string(block) + ", voice " + std::to_string(v));
            ASSERT_EQ(advanced.voices[v]->state(), rendered.voices[v]->state());
            ASSERT_EQ(advanced.voices[v]->position(), rendered.voices[v]->position());
        }
        ASSERT_EQ(advanced.mixer.clock().samples(), rendered.mixer.clock().samples());
        EXPECT_EQ(std::count(silent.begin(), silent.begin() + 2 * frames, 0.0f), 2 * frames);
        rendered.Change(block);
        advanced.Change(block);
    }
}

// Nobody asks the moving mixer's voices where they are for many blocks at a time, and commands
// reach only some of them: moved only when asked, in one stretch over every block in between, they
// still stand where a rendering mixer has moved them block by block. Frames of 20 to 144 fps, and
// a one-second hitch.
TEST(AudioMixerListening, VoicesMovedOnlyWhenAskedStandWhereEveryBlockWouldHaveMovedThem) {
    const std::vector<std::shared_ptr<AudioClip>> clips = VoiceClips();
    Rig rendered(true, clips);
    Rig moved(false, clips);
    rendered.mixer.Commit();
    moved.mixer.Commit();
    const std::vector<int> blocks = {2400, 333, 800, 1600, 48000, 960, 800, 2000};
    std::vector<float> out(2 * 48000);
    std::int64_t mixed = 0;
    for (int block = 0; mixed < 6 * kRate; ++block) {
        const int frames = blocks[static_cast<std::size_t>(block) % blocks.size()];
        rendered.mixer.Mix(out.data(), frames);
        moved.mixer.Mix(out.data(), frames);
        mixed += frames;
        if (block % 11 == 10) {
            for (std::size_t v = 0; v < kVoices.size(); ++v) {
                SCOPED_TRACE("block " + std::to_string(block) + ", voice " + std::to_string(v));
                ASSERT_EQ(moved.voices[v]->state(), rendered.voices[v]->state());
                ASSERT_EQ(moved.voices[v]->position(), rendered.voices[v]->position());
            }
        }
        if (block % 4 == 3) {
            rendered.Change(block);
            moved.Change(block);
        } else {
            rendered.mixer.Commit();
            moved.mixer.Commit();
        }
    }
}

TEST(AudioMixerListening, TheTightLoopRendersBitForBitWhatTheSampleBySamplePathRenders) {
    const std::vector<std::shared_ptr<AudioClip>> clips = VoiceClips();
    Rig steady(true, clips);
    Rig perSample(true, clips);
    perSample.mixer.SetSteadyStretches(false);
    steady.mixer.Commit();
    perSample.mixer.Commit();
    const std::vector<int> blocks = {800, 256, 1, 333, 37, 4800, 512, 2, 800, 1024};
    std::vector<float> fast(2 * 4800);
    std::vector<float> reference(2 * 4800);
    int mixed = 0;
    for (int block = 0; mixed < kRate; ++block) {
        const int frames = blocks[static_cast<std::size_t>(block) % blocks.size()];
        steady.mixer.Mix(fast.data(), frames);
        perSample.mixer.Mix(reference.data(), frames);
        mixed += frames;
        SCOPED_TRACE("block " + std::to_string(block));
        ASSERT_EQ(
            std::memcmp(fast.data(), reference.data(), 2 * static_cast<std::size_t>(frames) * sizeof(float)),
            0);
        for (std::size_t v = 0; v < kVoices.size(); ++v) {
            ASSERT_EQ(steady.voices[v]->position(), perSample.voices[v]->position()) << "voice " << v;
        }
        steady.Change(block);
        perSample.Change(block);
    }
}

TEST(AudioMixerListening, ASilentVoiceAddsNothingToTheOutputAndStillMovesOn) {
    const auto heardClip =
        AudioClip::FromSamples("heard", Sine(kRate, 2, 440.0, kRate, 0.5f), 2, kRate, kRate);
    const auto silentClip =
        AudioClip::FromSamples("silent", Sine(7000, 1, 250.0, kRate, 0.9f), 1, kRate, kRate);
    AudioMixer alone;
    AudioMixer withSilent;
    const auto start = [](AudioMixer& mixer, const std::shared_ptr<AudioClip>& clip, float volume) {
        auto voice = mixer.CreateVoice();
        voice->SetClip(clip);
        voice->SetLoop(true);
        voice->SetPitch(1.3f);
        voice->SetVolume(volume);
        voice->Play();
        return voice;
    };
    const auto heard = start(alone, heardClip, 0.8f);
    const auto heardToo = start(withSilent, heardClip, 0.8f);
    const auto silent = start(withSilent, silentClip, 0.0f);
    const auto out = Testing::Render(alone, kRate, 800);
    const auto outWithSilent = Testing::Render(withSilent, kRate, 800);
    ASSERT_EQ(out.size(), outWithSilent.size());
    EXPECT_EQ(std::memcmp(out.data(), outWithSilent.data(), out.size() * sizeof(float)), 0);
    // 48,000 samples at 1.3 through a loop of 7,000.
    EXPECT_NEAR(silent->position(), std::fmod(1.3 * kRate, 7000.0), 0.01);
}

}  // namespace
}  // namespace Mellop::Platform
