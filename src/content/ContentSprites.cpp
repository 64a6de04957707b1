/*
 * Loads a sprite on its first request and answers later requests from a cache. For a vector
 * picture the file is read again as text, and the pivot comes from the root element's viewBox. The
 * pivot is set before the sprite is cached, so later copies carry it too.
 */
#include "content/ContentSprites.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/ContentRoot.h"

namespace Mellop::Core {

// A viewBox of "-50 -80 100 100" gives the pivot (0.5, 0.2): 50 / 100 across and (-80 + 100) / 100
// up.
Platform::Vector2 ContentSprites::PivotOfSvgOrigin(const std::string& svgText) {
    constexpr Platform::Vector2 centre{0.5f, 0.5f};
    // The root element's viewBox="minX minY width height" (commas allowed between the numbers).
    const std::size_t root = svgText.find("<svg");
    if (root == std::string::npos) {
        return centre;
    }
    // The end of the root tag bounds the search, so that a nested element's viewBox is not taken
    // for the picture's.
    const std::size_t rootEnd = svgText.find('>', root);
    const std::size_t attribute = svgText.find("viewBox", root);
    if (attribute == std::string::npos || attribute > rootEnd) {
        return centre;
    }
    const std::size_t open = svgText.find_first_of("\"'", attribute);
    if (open == std::string::npos || open > rootEnd) {
        return centre;
    }
    const std::size_t close = svgText.find(svgText[open], open + 1);
    if (close == std::string::npos) {
        return centre;
    }
    std::string numbers = svgText.substr(open + 1, close - open - 1);
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    float minX = 0.0f, minY = 0.0f, width = 0.0f, height = 0.0f;
    // The sizes are divisors below, so zero and negative ones fall back to the centre.
    if (!(in >> minX >> minY >> width >> height) || width <= 0.0f || height <= 0.0f) {
        return centre;
    }
    // SVG y runs down from minY; the pivot's y runs up from the bottom edge.
    return {-minX / width, (minY + height) / height};
}

Platform::Sprite ContentSprites::Get(const SpriteRef& sprite) {
    if (sprite.empty()) {
        return {};
    }
    if (const auto found = loaded_.find(sprite); found != loaded_.end()) {
        return found->second;
    }
    const std::filesystem::path file = Platform::ContentRoot::Resolve(sprite);
    Platform::Sprite loaded = Platform::Sprite::Load(file, sprite);
    if (loaded.isVector()) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        loaded.pivot = PivotOfSvgOrigin(text);
    }
    // An empty sprite from a failed load is kept too, so its file is not tried again.
    loaded_.emplace(sprite, loaded);
    return loaded;
}

}  // namespace Mellop::Core
