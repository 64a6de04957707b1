#include "platform/AudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

#include "platform/Errors.h"
#include "platform/Log.h"

namespace Mellop::Platform {

namespace {

// A paced thread that fell this far behind (the machine was suspended, a debugger stopped it)
// starts counting again from now rather than mixing the lost time in a burst.
constexpr std::chrono::milliseconds kMaxCatchUp{200};

}  // namespace

AudioDevice::AudioDevice(PrivateTag, const AudioDeviceSettings& settings, AudioOutputMode mode)
    : mixer_(settings.sampleRate), mode_(mode), bufferFrames_(settings.bufferFrames) {
    if (settings.bufferFrames <= 0) {
        throw ArgumentOutOfRangeError("bufferFrames", settings.bufferFrames);
    }
}

std::unique_ptr<AudioDevice> AudioDevice::OpenPulled(const AudioDeviceSettings& settings) {
    auto device = std::make_unique<AudioDevice>(PrivateTag{}, settings, AudioOutputMode::Pulled);
    device->mixer_.SetListening(settings.listening);
    device->mixer_.SetWaitForDecoding(settings.waitForDecoding);
    device->deviceName_ = settings.deviceName.empty() ? PulledDeviceName : settings.deviceName;
    Log::Info("Audio: mixed by the frame loop at " + std::to_string(settings.sampleRate) + " Hz");
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOutput(const AudioDeviceSettings& settings) {
    auto device = std::make_unique<AudioDevice>(PrivateTag{}, settings, AudioOutputMode::Device);
    std::string reason;
    if (device->OpenSdlDevice(settings.deviceName, reason)) {
        Log::Info("Audio: device \"" + device->deviceName_ + "\" opened (" + device->driverName_ + ", " +
                  std::to_string(settings.sampleRate) + " Hz, " + std::to_string(device->bufferFrames_) +
                  " frames per buffer)");
        return device;
    }
    Log::Info("Audio: no output device (" + reason + "); the game plays silently");
    device->mode_ = AudioOutputMode::Thread;
    device->deviceName_ = NoDeviceName;
    device->StartThread();
    return device;
}

bool AudioDevice::OpenSdlDevice(const std::string& name, std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    sdlAudioInitialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = mixer_.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames_);
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer always sees
    // 48 kHz stereo float in buffers of the size asked for.
    sdlDevice_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &wanted, &obtained, 0);
    if (sdlDevice_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInitialised_ = false;
        return false;
    }
    bufferFrames_ = obtained.samples;
    deviceName_ = name;
    if (name.empty()) {
        char* defaultName = nullptr;
        SDL_AudioSpec defaultSpec{};
        if (SDL_GetDefaultAudioInfo(&defaultName, &defaultSpec, 0) == 0 && defaultName != nullptr) {
            deviceName_ = defaultName;
        }
        SDL_free(defaultName);
        if (deviceName_.empty()) {
            deviceName_ = DefaultDeviceName;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driverName_ = driver != nullptr ? driver : "";
    mixer_.SetRealtime(true);
    SDL_PauseAudioDevice(sdlDevice_, 0);
    return true;
}

AudioDevice::~AudioDevice() {
    if (sdlDevice_ != 0) {
        SDL_CloseAudioDevice(sdlDevice_);  // waits for the callback to return
    }
    if (sdlAudioInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (thread_.joinable()) {
        stopping_.store(true, std::memory_order_release);
        thread_.join();
    }
    mixer_.SetRealtime(false);
}

void AudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(userdata);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::StartThread() {
    mixer_.SetRealtime(true);
    thread_ = std::thread([this] { RunThread(); });
}

void AudioDevice::RunThread() {
    using Clock = std::chrono::steady_clock;
    std::vector<float> buffer(static_cast<std::size_t>(2 * bufferFrames_));
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bufferFrames_) / mixer_.sampleRate()));
    auto deadline = Clock::now();
    while (!stopping_.load(std::memory_order_acquire)) {
        mixer_.Mix(buffer.data(), bufferFrames_);
        deadline += period;
        const auto now = Clock::now();
        if (now - deadline > kMaxCatchUp) {
            deadline = now;
        }
        std::this_thread::sleep_until(deadline);
    }
}

double AudioDevice::outputLatency() const {
    switch (mode_) {
        case AudioOutputMode::Device:
            return 2.0 * bufferFrames_ / mixer_.sampleRate();
        case AudioOutputMode::Thread:
            return static_cast<double>(bufferFrames_) / mixer_.sampleRate();
        case AudioOutputMode::Pulled:
            return 0.0;
    }
    return 0.0;
}

void AudioDevice::Frame(double realSeconds) {
    mixer_.Commit();
    if (mode_ != AudioOutputMode::Pulled) {
        return;
    }
    pulledSeconds_ += std::max(0.0, realSeconds);
    const auto target = static_cast<std::int64_t>(std::llround(pulledSeconds_ * mixer_.sampleRate()));
    const auto frames = static_cast<int>(target - pulledSamples_);
    pulled_.resize(static_cast<std::size_t>(2 * std::max(0, frames)));
    if (frames > 0) {
        mixer_.Mix(pulled_.data(), frames);
        pulledSamples_ = target;
    }
}

}  // namespace Mellop::Platform
