#include "Synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "MidiEvents.h"

namespace Mellop::Render {

namespace {

constexpr int kChannels = 32;
// Counted from 0; this is channel 10 in General MIDI.
constexpr int kDrumChannel = 9;
// The most frames rendered in one call, and also the step in which RenderOnce listens for the end
// of the tail.
constexpr std::int64_t kChunkFrames = 4096;
constexpr std::int64_t kCrossfadeFrames = 1024;
// How long a released note and its reverb may still be heard.
constexpr double kReleaseSeconds = 3.0;
// After a reset the reverb and chorus still ring; this much silence clears them.
constexpr double kFlushSeconds = 4.0;
constexpr float kSilence = 1e-4f;    // -80 dBFS
constexpr float kTailLevel = 1e-3f;  // -60 dB below the peak: the end of a one-shot sound
constexpr std::int64_t kFadeFrames = Synth::kSampleRate / 100;  // 10 ms

void QuietLog(int, const char*, void*) {}

}  // namespace

struct Synth::TimedEvent {
    std::int64_t frame = 0;
    int rank = 0;
    MidiEvent event;
};

Synth::Synth(const std::string& soundFont) {
    // FluidSynth warns about things like unused soundfont generators; only errors matter here.
    fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
    fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
    fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings_, "synth.gain", 0.4);
    fluid_settings_setint(settings_, "synth.polyphony", 512);
    fluid_settings_setint(settings_, "synth.midi-channels", kChannels);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // Every sample of the 140 MB soundfont is read when it loads, into one block that FluidSynth's
    // sample cache shares between the synths of a run (Workers keeps one loaded throughout). Loading
    // each instrument's samples as it is selected would make less to read, but FluidSynth's loading
    // and dropping of them, with synths on several threads, now and then fails to load a sample and
    // renders the clip without it.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 0);
    fluid_settings_setint(settings_, "synth.reverb.active", 1);
    fluid_settings_setnum(settings_, "synth.reverb.room-size", 0.5);
    fluid_settings_setnum(settings_, "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings_, "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings_, "synth.reverb.level", 0.7);
    fluid_settings_setint(settings_, "synth.chorus.active", 1);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        delete_fluid_settings(settings_);
        throw std::runtime_error("FluidSynth could not start");
    }
    soundFontId_ = fluid_synth_sfload(synth_, soundFont.c_str(), 0);
    if (soundFontId_ == FLUID_FAILED) {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw std::runtime_error("cannot load the soundfont " + soundFont);
    }
    fluid_synth_set_interp_method(synth_, -1, FLUID_INTERP_4THORDER);
}

Synth::~Synth() {
    // The synth was created from the settings, so it has to go before them.
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

std::int64_t Synth::LoopFrames(double seconds) {
    // Rounds to the nearest whole block: 100.4 blocks become 100 and 100.6 become 101, so a loop
    // is off its musical length by at most half a block.
    return std::llround(seconds * kSampleRate / kBlockFrames) * kBlockFrames;
}

void Synth::Reset() {
    fluid_synth_system_reset(synth_);
    AudioBuffer discard;
    discard.Resize(static_cast<std::int64_t>(kFlushSeconds * kSampleRate));
    Render(discard, 0, discard.Frames());
    // Events may have switched other channels to drums for an earlier clip, so each one is put
    // back to its default type.
    for (int channel = 0; channel < kChannels; ++channel) {
        fluid_synth_set_channel_type(synth_, channel,
                                     channel == kDrumChannel ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    }
}

// Fills the frames [from, to) of a buffer that must already be that long, and does nothing when
// the range is empty. 10000 frames are rendered as 4096, 4096 and 1808.
void Synth::Render(AudioBuffer& audio, std::int64_t from, std::int64_t to) {
    while (from < to) {
        const auto count = static_cast<int>(std::min(kChunkFrames, to - from));
        fluid_synth_write_float(synth_, count, audio.left.data(), static_cast<int>(from), 1,
                                audio.right.data(), static_cast<int>(from), 1);
        from += count;
    }
}

std::vector<Synth::TimedEvent> Synth::Events(const std::vector<const Voice*>& voices, double secondsPerBeat,
                                             std::int64_t loopFrames, int passes) {
    const std::vector<ChannelVoice> channels = MidiEvents::AssignChannels(voices, kChannels);
    for (const ChannelVoice& channel : channels) {
        if (channel.voice->drums) {
            fluid_synth_set_channel_type(synth_, channel.channel, CHANNEL_TYPE_DRUM);
        }
    }
    const std::vector<MidiEvent> events = MidiEvents::Build(channels);
    std::vector<TimedEvent> timed;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const MidiEvent& e = events[i];
            const bool setUp = e.type == MidiEvent::Type::Program || e.type == MidiEvent::Type::Control;
            // The synth keeps programs and controls, so the set-up of the first pass also serves
            // the later ones.
            if (setUp && pass > 0) {
                continue;
            }
            // At 0.5 seconds per beat, beat 3 falls 1.5 s into its pass. Adding whole loop lengths
            // in frames keeps the events of every pass at the same offsets, with no rounding
            // drift.
            const std::int64_t frame =
                pass * loopFrames + std::llround(e.beat * secondsPerBeat * kSampleRate);
            timed.push_back({frame, static_cast<int>(i), e});
        }
    }
    std::stable_sort(timed.begin(), timed.end(), [](const TimedEvent& a, const TimedEvent& b) {
        if (a.frame != b.frame) {
            return a.frame < b.frame;
        }
        // On the same frame a release must precede a new note of the same key, or it would end the
        // note that has just begun. Events that tie in kind as well keep their order from Build.
        const bool aOff = a.event.type == MidiEvent::Type::NoteOff;
        const bool bOff = b.event.type == MidiEvent::Type::NoteOff;
        const bool aOn = a.event.type == MidiEvent::Type::NoteOn;
        const bool bOn = b.event.type == MidiEvent::Type::NoteOn;
        // Set-up, then releases, then new notes.
        return (!aOff && !aOn && (bOff || bOn)) || (aOff && bOn);
    });
    return timed;
}

void Synth::Play(const std::vector<TimedEvent>& events, AudioBuffer& audio, std::int64_t frames) {
    std::int64_t position = 0;
    for (const TimedEvent& timed : events) {
        // Clamped so that audio is never rendered past the end. The events are sorted, so the
        // first one at or beyond the end stops the loop, and the final Render then has nothing
        // left to do.
        const std::int64_t frame = std::min(timed.frame, frames);
        Render(audio, position, frame);
        position = frame;
        if (timed.frame >= frames) {
            break;
        }
        const MidiEvent& e = timed.event;
        switch (e.type) {
            case MidiEvent::Type::Program:
                fluid_synth_program_select(synth_, e.channel, soundFontId_, e.bank, e.data1);
                break;
            case MidiEvent::Type::Control:
                fluid_synth_cc(synth_, e.channel, e.data1, e.data2);
                break;
            case MidiEvent::Type::NoteOn:
                fluid_synth_noteon(synth_, e.channel, e.data1, e.data2);
                break;
            case MidiEvent::Type::NoteOff:
                fluid_synth_noteoff(synth_, e.channel, e.data1);
                break;
        }
    }
    Render(audio, position, frames);
}

AudioBuffer Synth::RenderLoop(const std::vector<const Voice*>& voices, double secondsPerBeat,
                              std::int64_t frames) {
    Reset();
    // Only the end of the first pass matters: its notes ring into the start of the second. It is
    // played from the start of the longest note before the loop point, plus room for the release.
    double longest = 0;
    for (const Voice* voice : voices) {
        for (const ScoreNote& note : voice->notes) {
            longest = std::max(longest, note.beats * note.gate * secondsPerBeat);
        }
    }
    // Adding 1 before the cast rounds up to a whole block. With a longest note of 1.8 s the
    // pre-roll is about 4.8 s: a 30 s loop plays only that much of its first pass, a 2 s loop
    // plays all of it.
    const std::int64_t preRoll = std::min(
        frames, static_cast<std::int64_t>((longest + kReleaseSeconds) * kSampleRate / kBlockFrames + 1) *
                    kBlockFrames);
    // Three passes: the first for the pre-roll, the second for the loop itself, the third for the
    // frames that the crossfade needs after the loop point.
    std::vector<TimedEvent> events = Events(voices, secondsPerBeat, frames, 3);
    const std::int64_t skip = frames - preRoll;
    std::vector<TimedEvent> kept;
    for (TimedEvent& timed : events) {
        const bool setUp =
            timed.event.type == MidiEvent::Type::Program || timed.event.type == MidiEvent::Type::Control;
        // Set-up from before the cut is kept and moved to frame 0, because the remaining notes
        // still need their programs and controls. A note dropped here began so early that its
        // release has had at least kReleaseSeconds to fade before the loop starts.
        if (setUp || timed.frame >= skip) {
            timed.frame = std::max<std::int64_t>(0, timed.frame - skip);
            kept.push_back(timed);
        }
    }
    AudioBuffer passes;
    // Laid out as pre-roll, loop, crossfade, so the loop begins at frame preRoll.
    passes.Resize(preRoll + frames + kCrossfadeFrames);
    Play(kept, passes, passes.Frames());

    AudioBuffer loop;
    loop.Resize(frames);
    const auto offset = static_cast<std::size_t>(preRoll);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames); ++i) {
        loop.left[i] = passes.left[offset + i];
        loop.right[i] = passes.right[offset + i];
    }
    // The first frames start as the continuation of the last pass and blend into the middle one.
    const std::int64_t fade = std::min<std::int64_t>(kCrossfadeFrames, frames);
    for (std::int64_t i = 0; i < fade; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const auto after = static_cast<std::size_t>(preRoll + frames + i);
        // At i = 0 the weight is 0 and the frame comes wholly from after the loop point, which is
        // what follows the loop's last frame, so the jump back is continuous. Halfway through,
        // both sides count 0.5.
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        loop.left[index] = passes.left[after] * (1 - w) + loop.left[index] * w;
        loop.right[index] = passes.right[after] * (1 - w) + loop.right[index] * w;
    }
    return loop;
}

AudioBuffer Synth::RenderOnce(const std::vector<const Voice*>& voices, double secondsPerBeat,
                              double maxSeconds) {
    Reset();
    const auto maxFrames = static_cast<std::int64_t>(maxSeconds * kSampleRate);
    const std::vector<TimedEvent> events = Events(voices, secondsPerBeat, 0, 1);
    // The list is sorted, so its last entry is the latest event.
    const std::int64_t lastEvent = events.empty() ? 0 : events.back().frame;
    AudioBuffer audio;
    audio.Resize(std::min(maxFrames, lastEvent + kChunkFrames));
    Play(events, audio, audio.Frames());
    // Let the releases and the reverb ring out, until they are 60 dB below the loudest moment.
    const float loudest = audio.Peak();
    // The synth is not reset here, so each chunk continues the sound of the one before. The buffer
    // grows first because Render writes in place.
    while (audio.Frames() < maxFrames) {
        const std::int64_t start = audio.Frames();
        const std::int64_t end = std::min(maxFrames, start + kChunkFrames);
        audio.Resize(end);
        Render(audio, start, end);
        float peak = 0;
        for (std::int64_t i = start; i < end; ++i) {
            const auto index = static_cast<std::size_t>(i);
            peak = std::max({peak, std::abs(audio.left[index]), std::abs(audio.right[index])});
        }
        // Ends once a whole chunk is quiet: a loudest peak of 0.5 gives a threshold of 0.0005, and
        // peaks below 0.1 use the fixed floor of 0.0001.
        if (peak < std::max(kSilence, loudest * kTailLevel)) {
            break;
        }
    }
    // Uses the same threshold as the loop above, so the quiet end that was rendered only to detect
    // silence can be cut off again.
    audio.TrimTail(std::max(kSilence, loudest * kTailLevel), kFadeFrames);
    return audio;
}

}  // namespace Mellop::Render
