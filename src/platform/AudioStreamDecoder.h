#pragma once
// Decodes one streamed clip on the loader's thread: keeps decoded the blocks from where its
// readers are to a few seconds ahead (round the clip's end, for a looping voice), gives back the
// others, and stops for good with one logged line when the file turns out broken (the clip then
// plays silence and counts as failed).
//
// The decoder only ever reads its file forward from the start: a Vorbis seek to a point inside
// the file gives samples that differ from those of a straight decode, so a reader that jumps back
// (a loop, a rewind) has the file read again from its start, and one that jumps ahead has the
// blocks in between decoded and dropped. Decoding runs hundreds of times faster than playing.
//
// Units: stored frames (the clip is at the mixer's rate, see AudioClip::Storage::Streamed).
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace Mellop::Platform {

class AudioStreamDecoder {
public:
    // Frames kept decoded ahead of a reader: 1.4 s at 48 kHz, 0.6 s at the fastest pitch the game
    // plays (2.3), sixty times what the loader's thread waits between two looks (10 ms).
    static constexpr std::int64_t kAheadFrames = std::int64_t{1} << 16;
    // Blocks kept behind a reader: the interpolation reads one frame back (at a looping voice's
    // start, the clip's last: the first pass over the file goes on to the end for it).
    static constexpr std::int64_t kBehindBlocks = 1;

    // Takes over `file` (closed with the decoder), the open file of `clip` read from its start,
    // with `sourceChannels` channels.
    AudioStreamDecoder(const std::shared_ptr<AudioClip>& clip, SNDFILE* file, int sourceChannels,
                       std::string path);
    ~AudioStreamDecoder();
    AudioStreamDecoder(const AudioStreamDecoder&) = delete;
    AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

    // Looks where the readers are, gives back the blocks nobody needs, and says how many frames
    // the neediest reader has left before a block that is missing (nullopt: none is missing).
    std::optional<std::int64_t> Plan();
    // Decodes one block on the way to the missing block Plan found.
    void DecodeNext();
    // The clip is gone, or its stream failed: nothing more to do.
    bool finished() const { return finished_; }
    // Ends the stream: the clip plays silence from now on.
    void Abandon();

private:
    void Fail(AudioClip& clip, const std::string& why);

    std::weak_ptr<AudioClip> clip_;
    SNDFILE* file_;
    int sourceChannels_;
    std::string path_;
    std::int64_t decodedTo_ = 0;  // the next frame the file gives
    std::int64_t target_ = 0;     // the missing block Plan found
    std::vector<bool> wanted_;    // the blocks Plan wants decoded
    std::vector<float> buffer_;
    bool finished_ = false;
};

}  // namespace Mellop::Platform
