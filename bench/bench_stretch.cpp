// The practice's time stretch: what the mixer's stretch stage costs for a song's voices, as a
// share of one core (CPU seconds per second of output), at 75 % and 50 % of the round's speed;
// target: at most 2 % of a core at 75 %. The voices are can-can's base track, stems and note
// tracks, heard, at the round's rate times the speed, mixed in the device's blocks of 256 frames;
// the same voices mixed with the stage off in the same run give the mixing's own cost, and the
// stage's is the difference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/AudioClipLoader.h"
#include "platform/AudioMixer.h"
#include "platform/ContentRoot.h"

namespace {

using namespace Mellop::Platform;

constexpr int kRate = AudioMixer::kDefaultSampleRate;
constexpr int kBlock = 256;
constexpr float kRoundPitch = 1.2f;  // a late round's pitch
constexpr const char* kSongClips[] = {"base", "drums", "tuba", "brass", "melody", "counter", "xylo"};

std::vector<std::shared_ptr<AudioClip>> SongClips() {
    AudioClipLoader loader(kRate);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* name : kSongClips) {
        clips.push_back(loader.LoadNow(
            ContentRoot::Resolve(std::filesystem::path("songs/can-can") / (std::string(name) + ".ogg"))));
    }
    return clips;
}

std::vector<std::unique_ptr<AudioVoice>> Voices(AudioMixer& mixer,
                                                const std::vector<std::shared_ptr<AudioClip>>& clips,
                                                float speed) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (const auto& clip : clips) {
        auto voice = mixer.CreateVoice();
        voice->SetClip(clip);
        voice->SetLoop(true);
        voice->SetVolume(0.3f);
        voice->SetPitch(kRoundPitch * speed);
        voice->SetStretched(true);
        voice->Play();
        voices.push_back(std::move(voice));
    }
    mixer.SetStretch(1.0 / static_cast<double>(speed));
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

// Side by side in one run: the song's voices through the stage at the speed, and the same at
// the same rate with the stage off.
void BM_StretchShareOfACore(benchmark::State& state) {
    const float speed = static_cast<float>(state.range(0)) / 100.0f;
    const auto clips = SongClips();
    for (const auto& clip : clips) {
        if (clip->failed()) {
            state.SkipWithError("the song's clips are not rendered: build the whole tree first");
            return;
        }
    }
    AudioMixer stretched;
    AudioMixer plain;
    const auto stretchedVoices = Voices(stretched, clips, speed);
    const auto plainVoices = Voices(plain, clips, speed);
    plain.SetStretch(1.0);
    plain.Commit();
    std::vector<float> out(2 * kBlock);
    double stretchedSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        stretchedSeconds += MixOneSecond(stretched, out);
        plainSeconds += MixOneSecond(plain, out);
    }
    const auto seconds = static_cast<double>(state.iterations());
    state.counters["stretch_share_of_core"] = (stretchedSeconds - plainSeconds) / seconds;
    state.counters["mix_share_of_core"] = plainSeconds / seconds;
    state.counters["stretched_per_plain"] = stretchedSeconds / plainSeconds;
}
BENCHMARK(BM_StretchShareOfACore)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
