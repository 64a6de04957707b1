#pragma once
// The world sprites of the playfield by content path ("themes/Frog/catchable.svg"), each read once
// and shared by every renderer that shows it.
//
// World art is drawn at 100 SVG units to the world unit with its pivot on the SVG origin (0, 0),
// wherever the drawing's viewBox puts it; a picture without a viewBox (or a PNG) keeps its centre
// as the pivot. A file that cannot be read gives an empty sprite (one logged error) and is not
// asked for again.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "core/ContentRef.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class SpriteLibrary {
public:
    // Paths are taken relative to contentRoot (the built content folder by default).
    explicit SpriteLibrary(std::filesystem::path contentRoot);

    // The sprite of a content path; empty for an empty reference.
    const Platform::Sprite& Get(const SpriteRef& path);

    // The pivot that puts the SVG origin of a drawing with this text on the sprite's position, as
    // fractions of its size from the lower-left corner; the centre without a readable viewBox.
    static Platform::Vector2 OriginPivot(const std::string& svgText);

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, Platform::Sprite> sprites_;
};

}  // namespace Mellop::Core
