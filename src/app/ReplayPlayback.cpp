/*
 * Feeds recorded frames back through the headless driver. SetClocks comes before the start press
 * and Begin right after it; then Step is called until it returns false. The replay is only read,
 * while the random stream, lane patterns and mirror flag are overwritten.
 */
#include "app/ReplayPlayback.h"

#include "music/DropPatterns.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Mellop::Core {

ReplayPlayback::ReplayPlayback(const Replay& replay, Platform::HeadlessDriver& driver, DropPatterns& lanes,
                               bool& mirrored)
    : replay_(replay), driver_(driver), lanes_(lanes), mirrored_(mirrored) {}

void ReplayPlayback::SetClocks() {
    const ReplayHeader& h = replay_.header;
    driver_.scene().time().Restore({h.startTime, h.startUnscaledTime, h.startRealtime});
}

void ReplayPlayback::Begin() {
    next_ = 0;
    Platform::Random::Restore(replay_.header.randomState);
    driver_.scene().SetFixedPhase(replay_.header.physicsPhase);
    // Both sequences are replaced, not extended, so patterns drawn since the start press do not
    // linger ahead of the recorded ones.
    lanes_.currentDifficultySequence.clear();
    for (std::uint8_t section : replay_.header.sectionsToCome) {
        lanes_.currentDifficultySequence.push_back(static_cast<DropDifficulty>(section));
    }
    lanes_.currentDropSequence.assign(replay_.header.lanesToCome.begin(), replay_.header.lanesToCome.end());
    mirrored_ = replay_.header.lanesMirrored;
}

bool ReplayPlayback::Step() {
    if (done()) {
        return false;
    }
    // The index moves on before the frame runs, so played() already counts this frame during it.
    const ReplayFrame& frame = replay_.frames[next_++];
    Platform::Scene& scene = driver_.scene();
    Platform::Input& input = scene.input();
    // Window pixels of the recorded view to those of this one (the same view: no change at all).
    const Platform::Vector2 view = input.screenSize();
    // With a recorded width of 1000 and a view of 500, sx is 0.5 and a recorded x of 300 becomes
    // 150.
    const float sx = view.x == replay_.header.viewWidth ? 1.0f : view.x / replay_.header.viewWidth;
    const float sy = view.y == replay_.header.viewHeight ? 1.0f : view.y / replay_.header.viewHeight;
    // Has to precede the frame, whose own draws must start from the same point in the stream as
    // when recorded.
    Platform::Random::Skip(frame.outsideDraws);
    // The frame's latch comes at the time it runs to.
    const double latch = scene.time().realtimeSinceStartup() + static_cast<double>(frame.seconds);
    for (const ReplayTransition& t : frame.transitions) {
        // The offset is zero or negative: at clock 10.0 with a step of 0.016 and an offset of
        // -0.004, the press lands at 10.012.
        input.SetPointer(t.down, {t.x * sx, t.y * sy}, latch + t.before);
    }
    input.SetPointer(frame.down, {frame.x * sx, frame.y * sy});
    driver_.StepRecorded(frame.seconds, frame.audioSamples);
    return true;
}

}  // namespace Mellop::Core
