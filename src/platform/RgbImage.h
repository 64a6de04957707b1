#pragma once
// A picture as 8-bit RGB rows, top row first: what a screen capture reads and a PNG stores.
#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace Mellop::Platform {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top; outside the picture gives clear black.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return Color::Clear();
        }
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return Color::FromBytes(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
};

}  // namespace Mellop::Platform
