#pragma once
// The replay file: the bytes a Replay is kept in, and the reader that takes them back.
//
// Layout: the magic "MELLOPRP", the format version (2 bytes, little-endian), the header's length
// (a varint) and the header, then one zstd frame of the frames. The header stays outside the
// compressed part so that a folder of replays can be sorted by reading a few hundred bytes of
// each. Inside, numbers are LEB128 varints (signed ones zigzag), each frame a flags byte then
// only what changed since the frame before: a steady frame rate and a still finger cost one byte.
// A flag (controls) carries the keys or pad state of a frame as a counted block, so that a later
// input kind adds its state without changing the frame record.
//
// The reader takes any bytes: what is cut short, damaged, too large for the limits below, of an
// unknown format version or with a value out of its range is refused with one sentence saying why,
// never read in part; the work and memory it takes are bounded by the input's size and the limits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/Replay.h"

namespace Mellop::Core {

struct ReplayRead {
    std::optional<Replay> replay;  // the whole replay (or its header alone, frames empty)
    std::string problem;           // why not, when no replay
};

class ReplayFile {
public:
    static constexpr int FormatVersion = 1;
    static constexpr int DefaultLevel = 19;  // Compression::kLevel
    static constexpr const char* Extension = ".mreplay";
    // A file larger than this is no replay of ours: a 10-minute game at 144 fps is under 200 kB.
    static constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;
    // What the frames may unpack to, and how many there may be (over four hours at 60 fps).
    static constexpr std::size_t MaxFramesBytes = 16 * 1024 * 1024;
    static constexpr std::size_t MaxFrames = 1'000'000;
    // Per frame: presses and releases between two frames, and bytes of keys or pad state.
    static constexpr std::size_t MaxTransitions = 64;
    static constexpr std::size_t MaxControlBytes = 64;
    // The longest name or version the header holds.
    static constexpr std::size_t MaxTextBytes = 256;

    // `level`: zstd's (Compression::kLevel by default; the fuzzer's is faster).
    static std::vector<std::uint8_t> Encode(const Replay& replay, int level = DefaultLevel);
    static ReplayRead Decode(std::span<const std::uint8_t> bytes);
    // The header alone (the frames are not unpacked).
    static ReplayRead DecodeHeader(std::span<const std::uint8_t> bytes);
};

}  // namespace Mellop::Core
