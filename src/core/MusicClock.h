#pragma once
// What the round rules and the playfield read of the music manager: the round index, how far the
// round and the song have played (fractions 0 to 1), the current song, and the two song-time
// clocks (seconds of song time): audioTime, the base voice's position seen in the previous frame,
// and animationTime, the smoothed clock that the flights of catchables follow.
namespace Mellop::Core {

struct TrackData;

class MusicClock {
public:
    virtual ~MusicClock() = default;
    virtual int Loop() const = 0;  // 0 in the first round
    virtual float loopProgress() const = 0;
    virtual float songProgress() const = 0;
    virtual const TrackData* track() const = 0;
    virtual double audioTime() const = 0;
    virtual float animationTime() const = 0;
    // The animation time on the song-time axis of round `loop` (a round index as Loop() gave it):
    // the animation time plus the length of the rounds begun since, so that a flight begun before
    // the base track looped goes on to its landing after it (a long frame across the loop). A
    // clock without rounds of its own answers its animation time.
    virtual float animationTimeOfRound(int /*loop*/) const { return animationTime(); }
    // The round whose rules are in force (the lanes' spread): Loop(), but in a practice run the
    // practised round, however often it has looped.
    virtual int RulesRound() const { return Loop(); }
    // Silences every note voice (a catchable hit the floor).
    virtual void StopNotes() = 0;
};

}  // namespace Mellop::Core
