#pragma once
// The clocks and counts of a round, on song time (seconds of the recorded music at pitch 1, from
// the start of the base track):
// - audioTime: the base voice's song time seen in the previous frame;
// - animationTime: the smoothed song time that the flights of catchables and the beat phases
//   follow, frame time x pitch during a round, set to the play position whenever the two drift
//   apart by more than a frame (a loop of the base track, a frame longer than the engine's clamp,
//   which the music played through), and game time off-round;
// - the bar seen last (bars of four beats), the round index and the speed step;
// - how far the round and the whole song have played (fractions 0 to 1).
namespace Mellop::Core {

class SongClock {
public:
    // The look-ahead time stops shrinking after this many speed steps.
    static constexpr int MaxSpeedLoop = 4;

    // A round begins: every clock and count back to 0.
    void Restart();
    // One frame of a round, `d` the base voice's song time now: the animation time runs on by the
    // frame time x the base voice's pitch once the base voice sounds (d > 0), and takes the play
    // position when it is more than `frame` seconds of song time away from it.
    void Follow(double d, float deltaTime, float basePitch, double frame);
    // No round (menus, end screen): the animation time runs on game time.
    void RunOnGameTime(float deltaTime);
    // The bar of song time d: 0 at the very start of a round, 1 in its first bar. Counted in single
    // precision, as the songs' difficulty-increase bars were placed.
    int BarAt(double d) const;
    // The base track looped: one more round, one more speed step (at most MaxSpeedLoop).
    void NextRound();
    // The end of a frame's work: d becomes the song time seen last, and the progress of the round
    // (of `trackLength` seconds) and of the song (of `rounds` rounds) follow it.
    void Record(double d, float trackLength, int rounds);

    double secPerBeat = 0.0;  // of the current song: 60 / bpm
    double audioTime = 0.0;
    float animationTime = 0.0f;
    float loopProgress = 0.0f;
    float songProgress = 0.0f;
    int barNum = 0;     // bar seen in the previous frame
    int loop = 0;       // round index, 0 in the first round
    int speedLoop = 0;  // 0 to MaxSpeedLoop
};

}  // namespace Mellop::Core
