#pragma once
// What the round rules read of the music manager: the round index, how far the round and the song
// have played (fractions 0 to 1), and the current song.
namespace Mellop::Core {

struct TrackData;

class MusicClock {
public:
    virtual ~MusicClock() = default;
    virtual int Loop() const = 0;  // 0 in the first round
    virtual float loopProgress() const = 0;
    virtual float songProgress() const = 0;
    virtual const TrackData* track() const = 0;
};

}  // namespace Mellop::Core
