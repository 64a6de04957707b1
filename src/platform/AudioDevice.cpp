#include "platform/AudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

#include "platform/AlsaMessages.h"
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
        device->mixer_.SetRealtime(true);
        SDL_PauseAudioDevice(device->sdlDevice_, 0);
        device->LogOpened();
        return device;
    }
    Log::Info("Audio: no output device (" + reason + "); the game plays silently");
    device->mode_ = AudioOutputMode::Thread;
    device->deviceName_ = NoDeviceName;
    device->StartThread();
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOutputInBackground(const AudioDeviceSettings& settings) {
    auto device = std::make_unique<AudioDevice>(PrivateTag{}, settings, AudioOutputMode::Thread);
    device->StartThread();
    device->background_ = true;
    device->opener_ =
        std::thread([raw = device.get(), name = settings.deviceName] { raw->OpenInBackground(name); });
    return device;
}

void AudioDevice::OpenInBackground(const std::string& name) {
    std::string reason;
    if (OpenSdlDevice(name, reason)) {
        deviceReady_.store(true, std::memory_order_release);
    } else {
        Log::Info("Audio: no output device (" + reason + "); the game plays silently");
        openFailed_.store(true, std::memory_order_release);
    }
    // SDL keeps its error text per thread and frees it itself only on threads it made.
    SDL_TLSCleanup();
}

void AudioDevice::WaitUntilOpened() {
    if (opener_.joinable()) {
        opener_.join();
    }
    if (deviceReady_.load(std::memory_order_acquire)) {
        while (mode() != AudioOutputMode::Device && !stopping_.load(std::memory_order_acquire)) {
            std::this_thread::yield();  // the paced thread hands over within one block
        }
    }
}

void AudioDevice::LogOpened() const {
    Log::Info("Audio: device \"" + deviceName_ + "\" opened (" + driverName_ + ", " +
              std::to_string(mixer_.sampleRate()) + " Hz, " + std::to_string(bufferFrames_) +
              " frames per buffer)");
}

const std::string& AudioDevice::driverName() const {
    static const std::string none;
    return mode() == AudioOutputMode::Device ? driverName_ : none;
}

// The opener thread writes the names before the device takes over (the mode's release), so they
// are read only once the mode says Device; a pulled output and the frame thread's own fallback set
// theirs before anybody asks.
const std::string& AudioDevice::deviceName() const {
    static const std::string opening;
    static const std::string none = NoDeviceName;
    if (mode() != AudioOutputMode::Thread || !background_) {
        return deviceName_;
    }
    return openFailed_.load(std::memory_order_acquire) ? none : opening;
}

// Opens the SDL device paused; the caller starts it once nothing else mixes.
bool AudioDevice::OpenSdlDevice(const std::string& name, std::string& reason) {
    AlsaMessages::Silence();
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
    return true;
}

AudioDevice::~AudioDevice() {
    if (opener_.joinable()) {
        opener_.join();
    }
    if (thread_.joinable()) {
        stopping_.store(true, std::memory_order_release);
        thread_.join();
    }
    if (sdlDevice_ != 0) {
        SDL_CloseAudioDevice(sdlDevice_);  // waits for the callback to return
    }
    if (sdlAudioInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    // The buffer size asked for: a device opening meanwhile may settle on another.
    const int frames = bufferFrames_;
    std::vector<float> buffer(static_cast<std::size_t>(2 * frames));
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / mixer_.sampleRate()));
    auto deadline = Clock::now();
    while (!stopping_.load(std::memory_order_acquire)) {
        if (deviceReady_.load(std::memory_order_acquire)) {
            // Between two blocks: the device goes on from this sample of the clock.
            SDL_PauseAudioDevice(sdlDevice_, 0);
            LogOpened();
            mode_.store(AudioOutputMode::Device, std::memory_order_release);
            return;
        }
        mixer_.Mix(buffer.data(), frames);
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

void AudioDevice::FrameSamples(std::int64_t samples) {
    mixer_.Commit();
    if (mode_ != AudioOutputMode::Pulled) {
        return;
    }
    const auto frames = static_cast<int>(std::max<std::int64_t>(0, samples));
    pulled_.resize(static_cast<std::size_t>(2 * frames));
    if (frames > 0) {
        mixer_.Mix(pulled_.data(), frames);
        pulledSamples_ += frames;
        pulledSeconds_ = static_cast<double>(pulledSamples_) / mixer_.sampleRate();
    }
}

}  // namespace Mellop::Platform
