#pragma once
// PNG encoding and decoding of RGB pictures (screen captures, the shared result screenshot).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/RgbImage.h"

namespace Mellop::Platform {

class PngFile {
public:
    // The PNG bytes of a picture; empty when the picture is empty or encoding fails.
    static std::vector<std::uint8_t> Encode(const RgbImage& image);
    // Writes the PNG to a file; false (and one log line) when it cannot.
    static bool Save(const RgbImage& image, const std::filesystem::path& file);
    // Reads a PNG (or any picture SDL_image knows) as RGB; nothing when it cannot.
    static std::optional<RgbImage> Load(const std::filesystem::path& file);
};

}  // namespace Mellop::Platform
