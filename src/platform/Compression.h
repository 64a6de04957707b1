#pragma once
// Whole-buffer compression (zstd) for files the game writes in bulk and reads back whole.
//
// Decompress never trusts the input: it refuses a frame that says (or turns out) to hold more than
// the caller's limit, a frame that is cut short or damaged, and bytes after the frame, and never
// allocates more than the limit. Reports by its result and never throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Mellop::Platform {

class Compression {
public:
    // zstd's level 19: the files are small and written once a game, so the time is no matter.
    static constexpr int kLevel = 19;

    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, int level = kLevel);
    // The bytes of one whole frame, at most maxBytes of them; none with the reason in `error`.
    static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> frame,
                                                               std::size_t maxBytes, std::string& error);
};

}  // namespace Mellop::Platform
