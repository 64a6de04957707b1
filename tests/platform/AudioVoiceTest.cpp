// The mixer's voices, driven block by block on the test's thread (no device).
#include <gtest/gtest.h>

#include "platform/AudioClipWriter.h"
#include "platform/AudioMixer.h"
#include "platform/AudioTestSignals.h"
#include "platform/AudioVoice.h"
#include "platform/Errors.h"

namespace Mellop::Platform {
namespace {

using Testing::ConstantClip;
using Testing::Generate;
using Testing::kRate;
using Testing::LargestStep;
using Testing::RampClip;
using Testing::Render;

// Index of the first frame whose given channel is not silent, -1 if none.
int FirstSound(const std::vector<float>& out, int channel) {
    // Output is interleaved stereo, so the scan starts at the channel's own sample and steps by
    // two; on channel 1, index 7 is frame 3. Silence has to be exactly 0.0f, so a fade that has
    // not quite ended counts as sound.
    for (std::size_t i = static_cast<std::size_t>(channel); i < out.size(); i += 2) {
        if (out[i] != 0.0f) {
            return static_cast<int>(i / 2);
        }
    }
    return -1;
}

TEST(AudioVoice, ScheduledVoiceIsSilentBeforeItsSampleAndSoundsFromIt) {
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->SetClip(ConstantClip(kRate, 0.5f));
    const std::int64_t start = 1000;  // inside the fourth block of 256
    voice->PlayScheduled(start);

    EXPECT_TRUE(voice->isPlaying());  // counts as playing from the moment it is scheduled
    EXPECT_EQ(voice->state(), AudioVoiceState::Scheduled);
    auto before = Render(mixer, 768);
    EXPECT_EQ(FirstSound(before, 0), -1);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->position(), 0.0);

    auto after = Render(mixer, 768);
    // The first render took the clock to 768, so sample 1000 is frame 232 of this one. A start
    // rounded to a block edge would show up as 0 or 256.
    EXPECT_EQ(FirstSound(after, 0), static_cast<int>(start) - 768);
    for (std::size_t f = start - 768; f < after.size() / 2; ++f) {
        ASSERT_NEAR(after[2 * f], 0.5f, 1e-3f) << "frame " << f;
    }
    EXPECT_EQ(voice->state(), AudioVoiceState::Playing);
    EXPECT_EQ(voice->position(), 1536.0 - start);
}

TEST(AudioVoice, VoicesScheduledTogetherStartOnTheSameSample) {
    // One voice sounds only on the left, the other only on the right; the second is scheduled a
    // block later, and a third after its start sample has already gone out.
    AudioMixer mixer;
    auto left = mixer.CreateVoice();
    auto right = mixer.CreateVoice();
    auto late = mixer.CreateVoice();
    left->SetClip(AudioClip::FromSamples(
        "l", Generate(kRate, 2, [](int, int c) { return c == 0 ? 0.3f : 0.0f; }), 2, kRate, kRate));
    right->SetClip(AudioClip::FromSamples(
        "r", Generate(kRate, 2, [](int, int c) { return c == 1 ? 0.3f : 0.0f; }), 2, kRate, kRate));
    late->SetClip(ConstantClip(kRate, 0.1f));
    const std::int64_t start = 700;

    left->PlayScheduled(start);
    // Render commits before it mixes, so left's order reaches the mixer one block ahead of
    // right's. Both still name sample 700, which is frame 444 of the next render, whose first
    // frame is 256.
    Render(mixer, 256);
    right->PlayScheduled(start);
    auto out = Render(mixer, 1024);
    EXPECT_EQ(FirstSound(out, 0), start - 256);
    EXPECT_EQ(FirstSound(out, 1), start - 256);
    EXPECT_EQ(left->position(), right->position());

    late->PlayScheduled(start);  // the clock is at 1280 now
    Render(mixer, 512);
    // At 1280 + 512 = 1792 left has played 1092 samples, and late must stand there too: a voice
    // whose start has passed joins at the place it would have reached, not at its first sample.
    EXPECT_EQ(late->position(), left->position());
}

TEST(AudioVoice, PositionAdvancesAtThePitchInTheClipsOwnSamples) {
    struct Case {
        int clipRate;
        float pitch;
        double clipSamplesPerOutputSample;
    };
    // The last column is clipRate / kRate * pitch, with kRate at 48000: 24000 Hz at pitch 1 gives
    // 0.5, and 96000 Hz at pitch 1.5 gives 3.
    const Case cases[] = {
        {kRate, 1.0f, 1.0}, {kRate, 1.5f, 1.5}, {kRate, 0.75f, 0.75}, {24000, 1.0f, 0.5}, {96000, 1.5f, 3.0},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        auto voice = mixer.CreateVoice();
        voice->SetClip(ConstantClip(c.clipRate * 2, 0.2f, c.clipRate));
        voice->SetPitch(c.pitch);
        voice->Play();
        Render(mixer, 1000);
        EXPECT_NEAR(voice->position(), 1000 * c.clipSamplesPerOutputSample, 1e-6)
            << c.clipRate << " Hz at pitch " << c.pitch;
        EXPECT_EQ(voice->frequency(), c.clipRate);
    }
}

TEST(AudioVoice, ALoopingVoiceWrapsAndAOneShotStopsAtItsEnd) {
    AudioMixer mixer;
    auto looping = mixer.CreateVoice();
    auto once = mixer.CreateVoice();
    looping->SetClip(ConstantClip(1000, 0.2f));
    looping->SetLoop(true);
    once->SetClip(ConstantClip(1000, 0.2f));
    looping->Play();
    once->Play();
    // The clip's end falls inside a block (1000 = 3 * 256 + 232), so wrapping and stopping both
    // happen mid-block. The loop goes round twice and stands at 2500 - 2 * 1000 = 500, while the
    // one-shot returns to 0.
    Render(mixer, 2500);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(looping->position(), 500.0);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->state(), AudioVoiceState::Stopped);
    EXPECT_EQ(once->position(), 0.0);
}

TEST(AudioVoice, PauseKeepsThePositionAndUnPauseGoesOnFromIt) {
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->SetClip(ConstantClip(kRate, 0.5f));
    voice->Play();
    Render(mixer, 600);
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->isPaused());
    // A pause fades out over a short ramp, so these 256 frames let it finish before silence is
    // checked. The position must still read 600: the fade does not move it.
    Render(mixer, 256);
    const double paused = voice->position();
    EXPECT_EQ(paused, 600.0);
    auto silence = Render(mixer, 1000);
    EXPECT_EQ(FirstSound(silence, 0), -1);
    EXPECT_EQ(voice->position(), paused);

    voice->UnPause();
    EXPECT_TRUE(voice->isPlaying());
    Render(mixer, 100);
    EXPECT_EQ(voice->position(), paused + 100);
}

TEST(AudioVoice, PausingAScheduledVoiceKeepsTheRestOfItsWait) {
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->SetClip(ConstantClip(kRate, 0.5f));
    voice->PlayScheduled(1000);
    Render(mixer, 400);
    voice->Pause();
    Render(mixer, 2000);  // clock 2400
    voice->UnPause();
    EXPECT_TRUE(voice->isPlaying());
    auto out = Render(mixer, 1000);
    // 400 of the 1000 samples had passed at the pause, leaving 600 to wait. The voice therefore
    // sounds at clock 2400 + 600 = 3000, although sample 1000 went by during the pause.
    EXPECT_EQ(FirstSound(out, 0), 600);
}

TEST(AudioVoice, StopRewindsToTheStart) {
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->SetClip(ConstantClip(kRate, 0.5f));
    voice->Play();
    Render(mixer, 500);
    voice->Stop();
    EXPECT_EQ(voice->position(), 0.0);  // at once, before the mixer has seen the stop
    EXPECT_FALSE(voice->isPlaying());
    // Mixing on must not bring back the 500 frames already played, and the next Play has to start
    // counting from 0.
    Render(mixer, 300);
    EXPECT_EQ(voice->position(), 0.0);
    voice->Play();
    Render(mixer, 200);
    EXPECT_EQ(voice->position(), 200.0);
}

TEST(AudioVoice, SetPositionMovesThePlayPositionInClipSamples) {
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->SetClip(ConstantClip(44100, 0.5f, 44100));
    voice->SetPosition(22050);
    EXPECT_EQ(voice->positionSamples(), 22050);
    voice->Play();
    Render(mixer, 480);  // 10 ms: 441 clip samples
    EXPECT_NEAR(voice->position(), 22050 + 441, 1e-6);
    EXPECT_THROW(voice->SetPosition(-1), ArgumentOutOfRangeError);
    // The clip has 44100 samples, so 44101 lies past its end and is refused just as a negative
    // position is.
    EXPECT_THROW(voice->SetPosition(44101), ArgumentOutOfRangeError);
}

TEST(AudioVoice, CutsAndVolumeStepsRampInsteadOfJumping) {
    // Each change happens 40000 frames into a slow rise, where the signal stands at 0.6; done
    // abruptly it would jump by 0.6 (or more) between two samples.
    struct Case {
        const char* change;
        std::function<void(AudioVoice&)> apply;
    };
    const Case cases[] = {
        {"volume 1 to 0", [](AudioVoice& v) { v.SetVolume(0.0f); }},
        {"volume 0.2 to 1", [](AudioVoice& v) { v.SetVolume(1.0f); }},
        {"stop", [](AudioVoice& v) { v.Stop(); }},
        {"pause", [](AudioVoice& v) { v.Pause(); }},
        {"jump back", [](AudioVoice& v) { v.SetPosition(100); }},
        {"new clip",
         [](AudioVoice& v) {
             v.SetClip(ConstantClip(kRate, -0.8f));
             v.Play();
         }},
        {"destroyed", nullptr},
    };
    // A ramp moves a full-scale signal by 1/240 per sample; a cut crossfades two of them (the
    // old sound fading out, the new one in); the rise itself moves by 1.8/48000.
    constexpr float kBound = 0.01f;
    for (const Case& c : cases) {
        AudioMixer mixer;
        auto voice = mixer.CreateVoice();
        voice->SetClip(RampClip(kRate));
        // The case's name also picks the starting volume, so renaming that case changes what it
        // tests.
        voice->SetVolume(std::string(c.change) == "volume 0.2 to 1" ? 0.2f : 1.0f);
        voice->SetPosition(40000 - 256);
        // This short render commits volume and position while the voice is still silent. After
        // Play, 256 more frames bring it from 39744 to 40000, where the rise reads -0.9 + 1.8 *
        // 40000 / 48000 = 0.6.
        Render(mixer, 64);
        voice->Play();
        Render(mixer, 256);
        // An empty function marks the case that destroys the voice, which cannot be done through a
        // reference.
        if (c.apply) {
            c.apply(*voice);
        } else {
            voice.reset();
        }
        const auto out = Render(mixer, 1024);
        // Two overlapping ramps give at most 2 / 240, about 0.0083, plus the rise's 0.00004, which
        // fits under 0.01.
        EXPECT_LT(LargestStep(out, 0), kBound) << c.change;
        EXPECT_LT(LargestStep(out, 1), kBound) << c.change;
    }
}

TEST(AudioVoice, PitchBetweenSamplesIsInterpolatedCloselyToTheTrueSignal) {
    // A 1 kHz sine played at pitch 1.25 should come out as a 1.25 kHz sine. Linear
    // interpolation would be off by about 2e-3 of full scale here; the cubic is far closer.
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    const float amplitude = 0.8f;
    voice->SetClip(
        AudioClip::FromSamples("sine", Testing::Sine(kRate, 1, 1000.0, kRate, amplitude), 1, kRate, kRate));
    voice->SetPitch(1.25f);
    voice->Play();
    const auto out = Render(mixer, 4800);
    float worst = 0.0f;
    // At output frame f the voice reads clip sample 1.25 * f, so three frames in four fall between
    // samples, such as 6.25 for f = 5. The 4800 frames use 6000 of the clip's 48000 samples, so
    // its end plays no part.
    for (int f = 4; f < 4800; ++f) {
        const float expected =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1250.0 * f / kRate));
        worst = std::max(worst, std::abs(out[static_cast<std::size_t>(2 * f)] - expected));
    }
    EXPECT_LT(worst, 5e-4f);
}

TEST(AudioVoice, AReleasedClipIsFreedOnlyAfterTheMixerIsDoneWithIt) {
    AudioMixer mixer;
    auto clip = ConstantClip(kRate, 0.5f);
    auto voice = mixer.CreateVoice();
    voice->SetClip(clip);
    voice->Play();
    Render(mixer, 256);
    voice.reset();  // cut while sounding: a tail still reads the clip for the ramp's length
    mixer.Commit();
    EXPECT_GT(clip.use_count(), 1);
    // 512 frames outlast the 240-sample ramp. The count is looked at after one more Commit because
    // the commit inside Render ran before the tail had ended.
    Render(mixer, 512);
    mixer.Commit();
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(AudioVoice, AllSlotsCanBeUsedAndReusedAndOneMoreIsAnError) {
    AudioMixer mixer;
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) {
        voices.push_back(mixer.CreateVoice());
    }
    EXPECT_THROW(mixer.CreateVoice(), IndexOutOfRangeError);
    // Destroying a voice frees its slot at once: no commit or mix is needed before the next
    // CreateVoice. The failed attempt above must not have used up a slot either.
    voices.pop_back();
    EXPECT_NO_THROW(voices.push_back(mixer.CreateVoice()));
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
}

TEST(AudioVoice, AVoiceWithoutAClipNeitherPlaysNorFails) {
    AudioMixer mixer;
    auto voice = mixer.CreateVoice();
    voice->Play();
    voice->PlayScheduled(10);
    EXPECT_FALSE(voice->isPlaying());
    const auto out = Render(mixer, 256);
    EXPECT_EQ(FirstSound(out, 0), -1);
    EXPECT_EQ(voice->frequency(), 0);
}

TEST(AudioVoice, APartlyDecodedClipPlaysWhatIsThereAndSilenceBeyond) {
    AudioMixer mixer;
    // The clip states its full 2000 samples from the start, though just 1000 are written before it
    // is played.
    auto clip = AudioClip::CreateEmpty("loading", 1, kRate, 2000, kRate);
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_EQ(clip->samples(), 2000);
    AudioClipWriter writer(*clip, 1);
    writer.Write(Generate(1000, 1, [](int, int) { return 0.5f; }));
    auto voice = mixer.CreateVoice();
    voice->SetClip(clip);
    voice->Play();
    auto out = Render(mixer, 1500);
    EXPECT_NEAR(out[2 * 500], 0.5f, 1e-3f);
    // Frame 1200 lies past the 1000 written samples, and what is read there has to be plain
    // silence.
    EXPECT_EQ(out[2 * 1200], 0.0f);
    writer.Finish(true);
    EXPECT_TRUE(clip->isLoaded());
    EXPECT_FALSE(clip->failed());
}

}  // namespace
}  // namespace Mellop::Platform
