/*
 * Renders every sound into a buffer first, then writes the clips, and the MIDI files if wanted, in
 * a second pass. Both passes store their results by index into vectors sized beforehand, so no
 * task touches another's element and the reports keep the order of the source.
 */
#include "SoundRenderer.h"

#include <algorithm>
#include <filesystem>

#include "EffectSynth.h"
#include "MidiFile.h"
#include "OggFile.h"
#include "Synth.h"
#include "Workers.h"

namespace Mellop::Render {

namespace {

constexpr float kSilence = 1e-4f;
constexpr float kTailLevel = 3e-3f;                            // a one-shot sound ends 50 dB below its peak
constexpr std::int64_t kFadeFrames = Synth::kSampleRate / 50;  // 20 ms

AudioBuffer RenderSound(Synth& synth, const SoundSource& sound) {
    std::vector<const Voice*> voices;
    for (const Voice& voice : sound.voices) {
        voices.push_back(&voice);
    }
    AudioBuffer audio;
    if (sound.bars > 0) {
        // Rounded to whole synth blocks, so voices and layers share one exact length.
        const std::int64_t frames = Synth::LoopFrames(sound.bars * 4 * sound.SecondsPerBeat());
        if (voices.empty()) {
            audio.Resize(frames);
        } else {
            audio = synth.RenderLoop(voices, sound.SecondsPerBeat(), frames);
        }
        for (const EffectLayer& layer : sound.layers) {
            EffectSynth::Add(layer, audio, true);
        }
    } else {
        if (!voices.empty()) {
            audio = synth.RenderOnce(voices, sound.SecondsPerBeat(), sound.maxSeconds);
        }
        // The buffer must hold the longest voice or layer before layers are added, but never more
        // than maxSeconds. Voices ending at 1 s, a layer ending at 2.5 s and max=2 give 2 s.
        std::int64_t end = audio.Frames();
        for (const EffectLayer& layer : sound.layers) {
            end = std::max(end, EffectSynth::EndFrame(layer, audio.sampleRate));
        }
        audio.Resize(std::min(end, static_cast<std::int64_t>(sound.maxSeconds * audio.sampleRate)));
        for (const EffectLayer& layer : sound.layers) {
            EffectSynth::Add(layer, audio, false);
        }
        // Runs before scaling, so the threshold follows the unscaled peak: 0.5 gives 0.0015, while
        // below about 0.033 the fixed floor of 0.0001 takes over.
        audio.TrimTail(std::max(kSilence, audio.Peak() * kTailLevel), kFadeFrames);
    }
    const float peak = audio.Peak();
    // A silent clip has no peak to divide by and stays as it is. Otherwise a peak of 0.35 with a
    // wanted 0.7 doubles every sample.
    if (peak > 0) {
        audio.Scale(static_cast<float>(sound.peak) / peak);
    }
    return audio;
}

}  // namespace

std::vector<ClipReport> SoundRenderer::Render(const SoundsSource& sounds, const Options& options) {
    std::vector<AudioBuffer> rendered(sounds.sounds.size());
    Workers::Run(
        sounds.sounds.size(), options.threads, options.soundFont,
        [&](Synth& synth, std::size_t index) { rendered[index] = RenderSound(synth, sounds.sounds[index]); });
    std::filesystem::create_directories(options.outputFolder);
    if (!options.midiFolder.empty()) {
        std::filesystem::create_directories(options.midiFolder);
    }
    std::vector<ClipReport> reports(rendered.size());
    Workers::ForEach(rendered.size(), options.threads, [&](std::size_t i) {
        const SoundSource& sound = sounds.sounds[i];
        const std::string file = sound.name + ".ogg";
        OggFile::Write((std::filesystem::path(options.outputFolder) / file).string(), rendered[i]);
        // A sound made only of layers has no notes, so it gets no MIDI file.
        if (!options.midiFolder.empty() && !sound.voices.empty()) {
            std::vector<const Voice*> voices;
            for (const Voice& voice : sound.voices) {
                voices.push_back(&voice);
            }
            MidiFile::Write((std::filesystem::path(options.midiFolder) / (sound.name + ".mid")).string(),
                            voices, sound.tempo);
        }
        reports[i] = {file, rendered[i].Seconds(), rendered[i].Peak()};
    });
    return reports;
}

}  // namespace Mellop::Render
