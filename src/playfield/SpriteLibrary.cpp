/*
 * Loads a sprite on its first request and serves it from a map afterwards. Get sends SVG text
 * through OriginPivot before making the sprite and leaves other files to Sprite::Load. The result
 * is stored under its path whether or not the read worked, which is what prevents a second
 * attempt.
 */
#include "playfield/SpriteLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Log.h"

namespace Mellop::Core {

SpriteLibrary::SpriteLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

const Platform::Sprite& SpriteLibrary::Get(const SpriteRef& path) {
    static const Platform::Sprite none;
    if (path.empty()) {
        return none;
    }
    if (const auto found = sprites_.find(path); found != sprites_.end()) {
        return found->second;
    }
    Platform::Sprite sprite;
    const std::filesystem::path file = root_ / path;
    if (file.extension() == ".svg") {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Worked out first, because the next line moves the text away.
            const Platform::Vector2 pivot = OriginPivot(text);
            sprite = Platform::Sprite::FromSvg(path, std::move(text));
            sprite.pivot = pivot;
        } else {
            Platform::Log::Error("Sprite " + path + " not found at " + file.string());
        }
    } else {
        sprite = Platform::Sprite::Load(file, path);
    }
    // Later inserts into an unordered_map do not move its elements, so references returned earlier
    // stay valid.
    return sprites_.emplace(path, std::move(sprite)).first->second;
}

Platform::Vector2 SpriteLibrary::OriginPivot(const std::string& svgText) {
    constexpr Platform::Vector2 centre{0.5f, 0.5f};
    const std::string key = "viewBox=\"";
    const std::size_t start = svgText.find(key);
    if (start == std::string::npos) {
        return centre;
    }
    const std::size_t from = start + key.size();
    const std::size_t end = svgText.find('"', from);
    if (end == std::string::npos) {
        return centre;
    }
    std::string box = svgText.substr(from, end - from);
    // The stream extraction below skips spaces but would stop at a comma.
    std::replace(box.begin(), box.end(), ',', ' ');
    std::istringstream numbers(box);
    float minX = 0, minY = 0, width = 0, height = 0;
    // For example, "-50 -80 100 100" gives the pivot (50 / 100, (-80 + 100) / 100) = (0.5, 0.2).
    numbers >> minX >> minY >> width >> height;
    // Also keeps a zero width or height out of the divisions below.
    if (numbers.fail() || width <= 0.0f || height <= 0.0f) {
        return centre;
    }
    // SVG y runs down: the origin lies (minY + height) above the bottom edge.
    return {-minX / width, (minY + height) / height};
}

}  // namespace Mellop::Core
