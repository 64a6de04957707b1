#pragma once
// The sound output: owns the mixer and decides who calls it.
//
// Three ways to run, one game:
// - Device: the SDL audio device (48 kHz stereo float, a small buffer) calls the mixer from its
//   own thread whenever it needs a buffer.
// - Thread: no device could be opened (no sound card, no sound server). The mixer runs on a
//   thread of its own paced by the steady clock, one buffer at a time, and the output is thrown
//   away: the audio clock keeps real time, so the game plays on, silently. The reason is logged
//   once, in one line (ALSA's own messages are silenced, see AlsaMessages).
//
// Opening a device takes a tenth of a second or more (SDL tries its drivers in turn), so the
// window opens it in the background: the output starts as the paced thread, and when the device
// is open the paced thread hands the mixer over to it between two blocks and ends. Nothing the
// game asks for in the meantime is lost or delayed: voices play on the paced thread's clock, which
// the device's blocks continue, sample for sample (only not heard until the device takes over).
// - Pulled: the headless driver. No thread: each frame the frame loop mixes exactly one frame's
//   worth of samples (EndFrame), so a run is the same every time.
//
// Once per frame, at the start of the frame, the driver calls Frame: it hands the voice changes
// of the frame before to the mixer (all at once) and, when pulled, mixes this frame's samples.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioMixer.h"

namespace Mellop::Platform {

enum class AudioOutputMode { Device, Thread, Pulled };

struct AudioDeviceSettings {
    int sampleRate = AudioMixer::kDefaultSampleRate;
    // Frames per device buffer: 256 at 48 kHz is 5.3 ms.
    int bufferFrames = 256;
    // Pulled output only. Whether anybody hears the samples (see AudioMixer::SetListening), and
    // whether a clip is decoded in full before it plays (AudioMixer::SetWaitForDecoding).
    bool listening = true;
    bool waitForDecoding = false;
    // The output device by name: the SDL device to open (empty: the system's default), or the
    // name a pulled output reports (empty: PulledDeviceName).
    std::string deviceName;
};

class AudioDevice {
public:
    // The window driver's output: the SDL device, or the paced thread when none opens.
    static std::unique_ptr<AudioDevice> OpenOutput(const AudioDeviceSettings& settings = {});
    // The same output, the device opened on a thread of its own: returns at once, in Thread mode
    // until the device has opened (then Device) or has failed (Thread for good).
    static std::unique_ptr<AudioDevice> OpenOutputInBackground(const AudioDeviceSettings& settings = {});
    // Blocks until a background open has ended, either way; returns at once otherwise.
    void WaitUntilOpened();
    // The headless driver's output: mixed by EndFrame only.
    static std::unique_ptr<AudioDevice> OpenPulled(const AudioDeviceSettings& settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& mixer() { return mixer_; }
    const AudioClock& clock() const { return mixer_.clock(); }

    AudioOutputMode mode() const { return mode_.load(std::memory_order_acquire); }
    int sampleRate() const { return mixer_.sampleRate(); }
    // Frames per buffer handed to the output.
    int bufferFrames() const { return bufferFrames_; }
    // Estimated time from mixing a sample to hearing it, seconds: the buffer being filled plus
    // the one the device is playing. SDL does not report the delay of the system's own mixer
    // or of the hardware, so the true figure is higher; the latency setting covers the rest.
    double outputLatency() const;
    // SDL's audio driver ("pulseaudio", "alsa", "dummy", ...), empty when none is open (yet).
    const std::string& driverName() const;
    // The output device's name: the one opened (the default device's, as SDL names it), the name
    // given to a pulled output, or NoDeviceName for the paced thread; empty while a background
    // open is still under way.
    const std::string& deviceName() const;
    static constexpr const char* PulledDeviceName = "Headless";
    static constexpr const char* DefaultDeviceName = "Default";  // when SDL cannot name the default
    static constexpr const char* NoDeviceName = "No output";

    // Once per frame on the frame thread: commits the voice changes made since the last call;
    // when pulled, mixes the samples that `realSeconds` of frame time hold (an exact running
    // count, so frames of 1/60 s at 48 kHz mix 800 samples each).
    void Frame(double realSeconds);
    // Frame, but when pulled it mixes exactly `samples` (a replay gives the count a recorded frame
    // took); the running total of Frame's seconds moves on by as much.
    void FrameSamples(std::int64_t samples);
    // When pulled: the samples the last Frame mixed (interleaved stereo).
    const std::vector<float>& lastPulled() const { return pulled_; }

private:
    struct PrivateTag {};

public:
    AudioDevice(PrivateTag, const AudioDeviceSettings& settings, AudioOutputMode mode);

private:
    bool OpenSdlDevice(const std::string& name, std::string& reason);
    void LogOpened() const;
    void OpenInBackground(const std::string& name);
    void StartThread();
    void RunThread();
    static void Callback(void* userdata, std::uint8_t* stream, int length);

    AudioMixer mixer_;
    std::atomic<AudioOutputMode> mode_;
    std::atomic<int> bufferFrames_;
    std::string driverName_;
    std::string deviceName_;
    std::uint32_t sdlDevice_ = 0;
    bool sdlAudioInitialised_ = false;

    std::atomic<bool> stopping_{false};
    std::thread thread_;
    // Background open: the opener sets `deviceReady_` once the device is open and paused; the
    // paced thread then starts it and ends.
    std::thread opener_;
    std::atomic<bool> deviceReady_{false};
    std::atomic<bool> openFailed_{false};
    bool background_ = false;  // set before the opener starts, never changed

    double pulledSeconds_ = 0.0;
    std::int64_t pulledSamples_ = 0;
    std::vector<float> pulled_;
};

}  // namespace Mellop::Platform
