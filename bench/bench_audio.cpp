// Audio engine costs (the mixing figure is CPU time per second of output): mixing (target: one second of
// output with 16 looping pitched voices in under 20 ms of CPU, 2 % of one core) and decoding a song-length
// clip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/AudioClipLoader.h"
#include "platform/AudioFileWriter.h"
#include "platform/AudioMixer.h"

namespace {

using namespace Mellop::Platform;

constexpr int kRate = AudioMixer::kDefaultSampleRate;
constexpr int kBlock = 256;

std::vector<float> Tone(int frames, int channels, double hertz, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double t = static_cast<double>(i) / rate;
            samples[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * hertz * (1.0 + 0.01 * c) * t) +
                                   0.1 * std::sin(2.0 * std::numbers::pi * hertz * 3.0 * t));
        }
    }
    return samples;
}

// 16 looping pitched voices of song-like material (stereo stems and mono note tracks of a few
// seconds); `silent` of them at gain 0, as muted note tracks and stems below their energy are.
std::vector<std::unique_ptr<AudioVoice>> SongVoices(AudioMixer& mixer, int silent) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 16; ++i) {
        const int channels = i % 2 == 0 ? 2 : 1;
        auto voice = mixer.CreateVoice();
        voice->SetClip(AudioClip::FromSamples("voice", Tone(kRate * 3, channels, 110.0 * (1 + i % 5), kRate),
                                              channels, kRate, kRate));
        voice->SetLoop(true);
        voice->SetPitch(0.8f + 0.05f * static_cast<float>(i));  // 0.8 to 1.55: every step fractional
        voice->SetVolume(i < silent ? 0.0f : 0.06f);
        voice->Play();
        voices.push_back(std::move(voice));
    }
    mixer.Commit();
    return voices;
}

double MixOneSecond(AudioMixer& mixer, std::vector<float>& out) {
    const auto begin = std::chrono::steady_clock::now();
    for (int done = 0; done < kRate; done += kBlock) {
        mixer.Mix(out.data(), kBlock);
    }
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_MixOneSecond16LoopingPitchedVoices(benchmark::State& state) {
    AudioMixer mixer;
    const auto voices = SongVoices(mixer, 0);
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        MixOneSecond(mixer, out);
    }
}
BENCHMARK(BM_MixOneSecond16LoopingPitchedVoices)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Side by side in one run, so that the ratios hold on a busy machine: the same 16 voices rendered
// and only moved on (nobody listening); with half of them silent against all of them heard; and
// every sample through the general path (the inner loop before the tight loop for steady
// stretches) against the tight loop, whose output is bit-identical.
void BM_MixerRatios(benchmark::State& state) {
    AudioMixer rendered;
    AudioMixer moved;
    moved.SetListening(false);
    AudioMixer halfSilent;
    AudioMixer perSample;
    perSample.SetSteadyStretches(false);
    const auto renderedVoices = SongVoices(rendered, 0);
    const auto movedVoices = SongVoices(moved, 0);
    const auto halfSilentVoices = SongVoices(halfSilent, 8);
    const auto perSampleVoices = SongVoices(perSample, 0);
    std::vector<float> out(2 * kBlock);
    double renderedSeconds = 0.0;
    double movedSeconds = 0.0;
    double halfSilentSeconds = 0.0;
    double perSampleSeconds = 0.0;
    for (auto _ : state) {
        renderedSeconds += MixOneSecond(rendered, out);
        movedSeconds += MixOneSecond(moved, out);
        halfSilentSeconds += MixOneSecond(halfSilent, out);
        perSampleSeconds += MixOneSecond(perSample, out);
    }
    state.counters["rendered_per_moved"] = renderedSeconds / movedSeconds;
    state.counters["all_heard_per_half_silent"] = renderedSeconds / halfSilentSeconds;
    state.counters["per_sample_per_tight_loop"] = perSampleSeconds / renderedSeconds;
    state.counters["moved_ms_per_s"] = 1e3 * movedSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixerRatios)->Unit(benchmark::kMillisecond)->Iterations(50);

// A 60 s stereo OGG Vorbis clip, written once per run at the given rate.
std::filesystem::path SongFile(int rate) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("mellop-bench-song-" + std::to_string(::getpid()) + "-" + std::to_string(rate) + ".ogg");
    if (!std::filesystem::exists(file)) {
        AudioFileWriter::Write(file, Tone(rate * 60, 2, 220.0, rate), 2, rate, AudioFileFormat::OggVorbis);
    }
    return file;
}

void BM_Decode60sStereoOgg(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const auto file = SongFile(rate);
    AudioClipLoader loader(kRate);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto clip = loader.LoadNow(file);
        bytes = clip->memoryBytes();
        benchmark::DoNotOptimize(clip->data());
    }
    state.counters["stored_MB"] = static_cast<double>(bytes) / 1e6;
    std::filesystem::remove(file);
}
// 48 kHz: decode only; 44.1 kHz: decode and conversion to the mixer's rate.
BENCHMARK(BM_Decode60sStereoOgg)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
