#pragma once
// The clocks of one scene, advanced once per frame by the driver.
//
// Game time is frame time times the time scale: it stands still while the game is paused (time
// scale 0). Real time ignores the scale: screen animations run on it. Both frame times are clamped
// to kMaxDeltaTime so that a stall (a slow load, a dragged window) does not teleport the game.
// Nothing in the game reads the wall clock; the drivers measure frames and feed them here.
#include <cstdint>

namespace Mellop::Platform {

class Time {
public:
    // About a third of a second: the longest step the game takes in one frame.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    // The physics engine's fixed step, seconds of game time.
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kDefaultTargetFrameRate = 60;

    // Seconds of game time this frame (scaled, clamped).
    float deltaTime() const { return deltaTime_; }
    // Seconds of real time this frame (clamped, not scaled).
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }

    float timeScale() const { return timeScale_; }
    // Negative scales are a programming error and are taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Seconds of game time since the scene started.
    double time() const { return time_; }
    // Seconds of real (clamped) frame time since the scene started; real-time waits count this.
    double unscaledTime() const { return unscaledTime_; }
    // Seconds of real time this frame as the driver gave them: unclamped, unscaled.
    float frameSeconds() const { return frameSeconds_; }
    // Seconds of real time since start-up, unclamped.
    double realtimeSinceStartup() const { return realtimeSinceStartup_; }
    // Frames begun so far; the first frame is 1.
    std::int64_t frameCount() const { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The running clocks between two frames, and putting them back: a recorded game begins at the
    // clocks it was played at, since float sums of them round the same way only from the same
    // values.
    struct Clocks {
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtimeSinceStartup = 0.0;
        bool operator==(const Clocks&) const = default;
    };
    Clocks clocks() const { return {time_, unscaledTime_, realtimeSinceStartup_}; }
    void Restore(const Clocks& clocks);

    // Called by the scene at the start of every frame with the real seconds since the last one.
    void BeginFrame(float realSeconds);

private:
    float deltaTime_ = 0.0f;
    float frameSeconds_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtimeSinceStartup_ = 0.0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = kDefaultTargetFrameRate;
};

}  // namespace Mellop::Platform
