#include "platform/MixerVoice.h"

#include <algorithm>
#include <cmath>

namespace Mellop::Platform {

namespace {

constexpr std::int64_t kOne = std::int64_t{1} << 32;
constexpr std::int64_t kFractionMask = kOne - 1;
constexpr float kFractionScale = 1.0f / 4294967296.0f;
// Stored samples are 16-bit with full scale at 32767 (see AudioClipWriter).
constexpr float kSampleScale = 1.0f / 32767.0f;

// 4-point cubic Hermite through x0 and x1 with Catmull-Rom tangents; t in [0, 1).
inline float Cubic(float xm1, float x0, float x1, float x2, float t) {
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

}  // namespace

void MixerVoice::Reset(std::uint32_t generation, int rampFrames) {
    *this = MixerVoice{};
    generation_ = generation;
    rampFrames_ = std::max(1, rampFrames);
    step_ = stepTarget_ = kOne;
}

void MixerVoice::SetClip(const AudioClip* clip) {
    clip_ = clip;
    Stop();
}

void MixerVoice::SetVolume(float volume) {
    gainTarget_ = volume;
    if (state_ == AudioVoiceState::Playing) {
        gainDelta_ = (gainTarget_ - gain_) / static_cast<float>(rampFrames_);
        gainRampLeft_ = rampFrames_;
    } else {
        gain_ = gainTarget_;
        gainRampLeft_ = 0;
    }
}

void MixerVoice::SetPitch(double pitch) {
    stepTarget_ = static_cast<std::int64_t>(std::llround(pitch * static_cast<double>(kOne)));
    if (state_ == AudioVoiceState::Playing) {
        stepDelta_ = (stepTarget_ - step_) / rampFrames_;
        stepRampLeft_ = rampFrames_;
    } else {
        step_ = stepTarget_;
        stepRampLeft_ = 0;
    }
}

void MixerVoice::StartRamp() {
    // A voice that is not sounding takes its targets at once.
    gain_ = gainTarget_;
    gainRampLeft_ = 0;
    step_ = stepTarget_;
    stepRampLeft_ = 0;
}

void MixerVoice::FadeInFromSilence() {
    StartRamp();
    gain_ = 0.0f;
    gainDelta_ = gainTarget_ / static_cast<float>(rampFrames_);
    gainRampLeft_ = rampFrames_;
}

void MixerVoice::Play() {
    if (clip_ == nullptr || state_ != AudioVoiceState::Stopped) {
        return;  // playing or scheduled already; a paused voice goes on with UnPause
    }
    state_ = AudioVoiceState::Playing;
    StartRamp();
    if (position_ > 0) {
        FadeInFromSilence();
    }
}

void MixerVoice::PlayScheduled(std::int64_t startSample) {
    if (clip_ == nullptr) {
        return;
    }
    state_ = AudioVoiceState::Scheduled;
    startSample_ = startSample;
    position_ = 0;
    pausedDelay_ = -1;
    StartRamp();
}

void MixerVoice::Stop() {
    state_ = AudioVoiceState::Stopped;
    position_ = 0;
    pausedDelay_ = -1;
    StartRamp();
}

void MixerVoice::Pause(std::int64_t clock) {
    if (state_ == AudioVoiceState::Playing) {
        pausedDelay_ = -1;
    } else if (state_ == AudioVoiceState::Scheduled) {
        // Paused before its start: it keeps the rest of its wait for when it goes on.
        pausedDelay_ = std::max<std::int64_t>(0, startSample_ - clock);
    } else {
        return;
    }
    state_ = AudioVoiceState::Paused;
    StartRamp();
}

void MixerVoice::UnPause(std::int64_t clock) {
    if (state_ != AudioVoiceState::Paused) {
        return;
    }
    if (pausedDelay_ >= 0) {
        state_ = AudioVoiceState::Scheduled;
        startSample_ = clock + pausedDelay_;
        pausedDelay_ = -1;
        StartRamp();
    } else {
        state_ = AudioVoiceState::Playing;
        FadeInFromSilence();
    }
}

void MixerVoice::SetPosition(std::int64_t position) {
    position_ = position;
    if (state_ == AudioVoiceState::Playing) {
        FadeInFromSilence();
    }
}

const AudioClip* MixerVoice::ClipPlayedIn(int frames, std::int64_t clock) const {
    const bool plays = state_ == AudioVoiceState::Playing ||
                       (state_ == AudioVoiceState::Scheduled && startSample_ < clock + frames);
    return plays ? clip_ : nullptr;
}

bool MixerVoice::sounding() const {
    return clip_ != nullptr && state_ == AudioVoiceState::Playing && (gain_ > 0.0f || gainTarget_ > 0.0f);
}

MixerVoice MixerVoice::MakeTail(std::uint64_t createdBy) const {
    MixerVoice tail = *this;
    tail.tail_ = true;
    tail.tailCreatedBy_ = createdBy;
    tail.gainTarget_ = 0.0f;
    tail.gainDelta_ = -gain_ / static_cast<float>(rampFrames_);
    tail.gainRampLeft_ = rampFrames_;
    return tail;
}

bool MixerVoice::WrapOrEnd() {
    const std::int64_t stored = clip_->storedFrames();
    if ((position_ >> 32) < stored) {
        return true;
    }
    if (loop_ && stored > 0) {
        position_ %= stored * kOne;
        return true;
    }
    // A clip that does not loop ends: the voice stops and rewinds.
    Stop();
    return false;
}

int MixerVoice::Begin(int frames, std::int64_t clock) {
    if (clip_ == nullptr) {
        return -1;
    }
    int begin = 0;
    if (state_ == AudioVoiceState::Scheduled) {
        if (startSample_ >= clock + frames) {
            return -1;
        }
        if (startSample_ >= clock) {
            begin = static_cast<int>(startSample_ - clock);
        } else {
            // The block holding the start sample has already gone out: join where the voice
            // would be had it started on time, so voices scheduled together stay together.
            position_ += (clock - startSample_) * step_;
            if (!WrapOrEnd()) {
                return -1;
            }
            if (position_ > 0) {
                FadeInFromSilence();
            }
        }
        state_ = AudioVoiceState::Playing;
    }
    return state_ == AudioVoiceState::Playing ? begin : -1;
}

void MixerVoice::Render(float* out, int frames, std::int64_t clock, bool steadyStretches) {
    movedTo_ = clock + frames;
    const int begin = Begin(frames, clock);
    if (begin < 0) {
        return;
    }
    if (gain_ == 0.0f && gainRampLeft_ == 0) {
        // Silent for the whole block (a muted note track, a stem below its energy): it adds
        // nothing, not even a change of sign of a zero, so it only moves on.
        AdvanceFrames(frames - begin);
        return;
    }
    const AudioClipStream* stream = clip_->stream();
    if (stream != nullptr) {
        stream->BeginRead();
    }
    RenderFrames(out + 2 * begin, frames - begin, steadyStretches);
    if (stream != nullptr) {
        stream->EndRead();
    }
}

std::int64_t MixerVoice::FrameAt(std::int64_t clock) const {
    std::int64_t position = position_;
    if (state_ == AudioVoiceState::Scheduled) {
        position = startSample_ >= clock ? 0 : (clock - startSample_) * step_;
    }
    const std::int64_t stored = clip_->storedFrames();
    std::int64_t frame = position >> 32;
    if (loop_ && stored > 0) {
        frame %= stored;
    }
    return frame;
}

void MixerVoice::NoteReading(std::int64_t clock) const {
    if (clip_ != nullptr) {
        if (const AudioClipStream* stream = clip_->stream()) {
            stream->NoteReader(FrameAt(clock), clock);
        }
    }
}

void MixerVoice::WaitForSamples(int frames, std::int64_t clock, bool listening) const {
    const bool reads = tail_ ? state_ == AudioVoiceState::Playing : ClipPlayedIn(frames, clock) != nullptr;
    if (clip_ == nullptr || !reads) {
        return;
    }
    const AudioClipStream* stream = clip_->stream();
    if (stream == nullptr) {
        clip_->WaitUntilLoaded();
        return;
    }
    if (!listening) {
        return;  // nobody reads a stream's samples, and its loader is not told where to decode
    }
    // From the frame before the first read to past the last step's neighbours, at the fastest the
    // voice moves in the block (a pitch ramping up reaches its target).
    const std::int64_t fastest = std::max(step_, stepTarget_);
    const std::int64_t span =
        ((static_cast<std::int64_t>(frames) * std::max<std::int64_t>(fastest, 0)) >> 32) + 4;
    stream->WaitReadable(FrameAt(clock) - 1, span);
}

void MixerVoice::Advance(int frames, std::int64_t clock) {
    movedTo_ = clock + frames;
    const int begin = Begin(frames, clock);
    if (begin >= 0) {
        AdvanceFrames(frames - begin);
    }
}

void MixerVoice::MoveTo(std::int64_t clock) {
    // One stretch moves a voice exactly as the blocks it spans would, one after the other: a
    // looping steady stretch wraps in closed form, and ramps and ends fall on the same samples.
    constexpr std::int64_t kLongestStretch = std::int64_t{1} << 30;  // keeps a stretch an int
    while (movedTo_ < clock) {
        Advance(static_cast<int>(std::min(clock - movedTo_, kLongestStretch)), movedTo_);
    }
}

bool MixerVoice::StepRamps() {
    if (gainRampLeft_ > 0) {
        if (--gainRampLeft_ == 0) {
            gain_ = gainTarget_;
            if (tail_) {
                state_ = AudioVoiceState::Stopped;  // the tail has faded out
                return false;
            }
        } else {
            gain_ += gainDelta_;
        }
    }
    if (stepRampLeft_ > 0) {
        step_ = --stepRampLeft_ == 0 ? stepTarget_ : step_ + stepDelta_;
    }
    return true;
}

void MixerVoice::AdvanceFrames(int frames) {
    int f = 0;
    if (gainRampLeft_ > 0 && stepRampLeft_ == 0 && !tail_) {
        // Only the gain ramps (a volume change, the game's most common): the position moves as
        // without it, and the gain takes the same float steps one by one, kept in a register.
        const int ramped = std::min(frames, gainRampLeft_);
        AdvanceSteady(ramped);
        if (state_ != AudioVoiceState::Playing) {
            return;  // ended inside the ramp: the stop has taken the gain to its target
        }
        float gain = gain_;
        for (int i = 0; i < ramped; ++i) {
            gain = --gainRampLeft_ == 0 ? gainTarget_ : gain + gainDelta_;
        }
        gain_ = gain;
        f = ramped;
    }
    // Ramps move sample by sample, as rendering moves them (a few milliseconds at most).
    for (; f < frames && (gainRampLeft_ > 0 || stepRampLeft_ > 0); ++f) {
        if (!WrapOrEnd() || !StepRamps()) {
            return;
        }
        position_ += step_;
    }
    if (f < frames) {
        AdvanceSteady(frames - f);
    }
}

void MixerVoice::AdvanceSteady(std::int64_t frames) {
    const std::int64_t end = clip_->storedFrames() * kOne;
    if (step_ <= 0 || position_ < 0) {
        // A voice standing still, or before its clip: rare enough to go sample by sample.
        for (std::int64_t f = 0; f < frames; ++f) {
            if (!WrapOrEnd()) {
                return;
            }
            position_ += step_;
        }
        return;
    }
    if (loop_ && end > 0) {
        // Each sample first wraps the position into the clip, then moves it one step: the last
        // sample starts at the wrapped sum of the steps before it and moves one step past it.
        const std::int64_t start = position_ >= end ? position_ % end : position_;
        position_ = (start + (frames - 1) * step_) % end + step_;
        return;
    }
    if (position_ >= end) {
        Stop();
        return;
    }
    // The sample that would start at or past the end stops the voice; reaching the end on the
    // block's last step leaves the stop to the next block, as rendering does.
    const std::int64_t toEnd = (end - position_ + step_ - 1) / step_;
    if (toEnd >= frames) {
        position_ += frames * step_;
    } else {
        Stop();
    }
}

void MixerVoice::RenderFrames(float* out, int frames, bool steadyStretches) {
    const std::int16_t* data = clip_->data();
    const int channels = clip_->channels();
    const std::int64_t stored = clip_->storedFrames();
    const AudioClipStream* stream = clip_->stream();
    // What can be read: of a clip decoded whole, one run from its start to what is decoded so far;
    // of a stream, its ready blocks, taken a run at a time around where the voice reads.
    const std::int64_t limit = stream != nullptr ? stored : std::min(clip_->decodedFrames(), stored);
    AudioClipStream::Run run{0, stream != nullptr ? 0 : limit};
    // Frames outside the clip: the other end when looping, silence otherwise (also what is not
    // decoded yet).
    auto fetch = [&](std::int64_t frame, int channel) -> float {
        if (loop_) {
            if (frame < 0) {
                frame += stored;
            } else if (frame >= stored) {
                frame -= stored;
            }
        }
        const bool readable = stream != nullptr ? stream->Readable(frame) : frame >= 0 && frame < limit;
        if (!readable) {
            return 0.0f;
        }
        return data[frame * channels + channel];
    };
    for (int f = 0; f < frames; ++f) {
        if (!WrapOrEnd()) {
            return;
        }
        const std::int64_t index = position_ >> 32;
        if (stream != nullptr && (index - 1 < run.begin || index + 2 >= run.end)) {
            run = stream->RunAround(index - 1);
        }
        // With nothing ramping, the stretch whose four neighbours all lie inside one readable run
        // (so no wrap, no end, no silence) runs through the tight loop.
        const std::int64_t inside = (run.end - 2) * kOne;
        if (steadyStretches && gainRampLeft_ == 0 && stepRampLeft_ == 0 && step_ > 0 &&
            index - 1 >= run.begin && position_ < inside) {
            const auto stretch = static_cast<int>(
                std::min<std::int64_t>(frames - f, (inside - position_ + step_ - 1) / step_));
            RenderSteady(out + 2 * f, stretch);
            f += stretch - 1;
            continue;
        }
        const float t = static_cast<float>(position_ & kFractionMask) * kFractionScale;
        float left;
        float right;
        if (index - 1 >= run.begin && index + 2 < run.end) {
            const std::int16_t* p = data + (index - 1) * channels;
            if (channels == 1) {
                left = right = Cubic(p[0], p[1], p[2], p[3], t);
            } else {
                left = Cubic(p[0], p[2], p[4], p[6], t);
                right = Cubic(p[1], p[3], p[5], p[7], t);
            }
        } else {
            left = Cubic(fetch(index - 1, 0), fetch(index, 0), fetch(index + 1, 0), fetch(index + 2, 0), t);
            right = channels == 1 ? left
                                  : Cubic(fetch(index - 1, 1), fetch(index, 1), fetch(index + 1, 1),
                                          fetch(index + 2, 1), t);
        }
        const float gain = gain_ * kSampleScale;
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;

        if (!StepRamps()) {
            return;
        }
        position_ += step_;
    }
}

void MixerVoice::RenderSteady(float* out, int frames) {
    const std::int16_t* data = clip_->data();
    const float gain = gain_ * kSampleScale;
    const std::int64_t step = step_;
    std::int64_t position = position_;
    if (clip_->channels() == 1) {
        for (int f = 0; f < frames; ++f, position += step) {
            const std::int16_t* p = data + ((position >> 32) - 1);
            const float t = static_cast<float>(position & kFractionMask) * kFractionScale;
            const float sample = Cubic(p[0], p[1], p[2], p[3], t) * gain;
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
        }
    } else {
        for (int f = 0; f < frames; ++f, position += step) {
            const std::int16_t* p = data + ((position >> 32) - 1) * 2;
            const float t = static_cast<float>(position & kFractionMask) * kFractionScale;
            out[2 * f] += Cubic(p[0], p[2], p[4], p[6], t) * gain;
            out[2 * f + 1] += Cubic(p[1], p[3], p[5], p[7], t) * gain;
        }
    }
    position_ = position;
}

void MixerVoice::Describe(AudioVoiceSnapshot& snapshot) const {
    snapshot.generation = generation_;
    snapshot.state = state_;
    snapshot.position = position_;
    snapshot.step = step_;
    snapshot.startSample = startSample_;
}

}  // namespace Mellop::Platform
