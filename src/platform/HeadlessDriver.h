#pragma once
// Runs a scene with no window and no audio device, one fixed frame time per frame, so that a run
// is the same every time. Tests, the autoplay bot, the simulator and benchmarks drive the game
// through it; a test plays the finger with SetTouch (window pixels, y down).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/Vector2.h"

namespace Mellop::Platform {

class Scene;
class AudioDevice;
class Gamepads;

class HeadlessDriver {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    explicit HeadlessDriver(Scene& scene, float frameTime = kDefaultFrameTime);

    // One frame of the fixed frame time (or of the hitch asked for, once).
    void Step();
    // One frame of exactly these seconds, mixing exactly this many samples of a pulled output: a
    // recorded frame played again (a pending hitch is dropped).
    void StepRecorded(float seconds, std::int64_t audioSamples);
    void RunFrames(int frames);
    // Steps until the condition holds (checked before each frame) or maxFrames have run; returns
    // whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Steps for this many seconds of frame time (rounded to whole frames).
    void RunSeconds(float seconds);

    // The primary finger: down or up, at a screen position. Latched at the start of the next frame.
    // It changed now, at the end of the frames run (the scene's realtimeSinceStartup), or at `at`
    // seconds of realtimeSinceStartup within the next frame: a press a finger made between two
    // frames. A time outside the next frame is a programming error.
    void SetTouch(bool down, Vector2 screenPosition);
    void SetTouch(bool down, Vector2 screenPosition, double at);

    // A key down or up (SDL's name), now or at `at` seconds of realtimeSinceStartup within the next
    // frame, as SetTouch takes its moment.
    void SetKey(std::string_view name, bool down);
    void SetKey(std::string_view name, bool down, double at);
    // The game controllers polled before each frame (none by default); they must outlive the driver's
    // use.
    void SetGamepads(Gamepads* pads) { pads_ = pads; }

    // The pulled sound output to mix one frame's worth of samples each frame (before the frame
    // runs, with the changes of the frame before); none by default.
    void SetAudio(AudioDevice* audio) { audio_ = audio; }

    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    // Makes the next frame last `seconds` of real time (a stall: a slow load, a busy machine), after
    // which frames go back to the fixed frame time. The scene's clocks clamp it as they clamp any
    // long frame (Time::kMaxDeltaTime); the pulled sound output mixes all of it, as a device would
    // have played on.
    void Hitch(float seconds) { hitch_ = seconds; }
    std::int64_t framesRun() const { return framesRun_; }
    Scene& scene() { return scene_; }

private:
    // A moment a change is given for must fall within the next frame: a programming error otherwise.
    void CheckWithinNextFrame(double at, const char* what) const;

    Scene& scene_;
    float frameTime_;
    std::optional<float> hitch_;
    std::int64_t framesRun_ = 0;
    AudioDevice* audio_ = nullptr;
    Gamepads* pads_ = nullptr;
};

}  // namespace Mellop::Platform
