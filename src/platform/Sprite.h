#pragma once
// A picture of the content (SVG or PNG) that sprite renderers and UI images show.
//
// A Sprite is a cheap shared handle; an empty one draws nothing. Its natural size is the SVG's
// width and height (or the PNG's pixels); pixelsPerUnit turns that into world units for sprite
// renderers (100 pixels make one unit), and UI images that take "the sprite's own size" use the
// natural size (see Image::SetNativeSize). The pivot is the point of the picture, as fractions of
// its size from the lower-left corner, that sits on the renderer's position: for an SVG the origin
// of its drawing, (0, 0) of its viewBox (so the art places its own pivot), else the centre.
//
// Vector sprites keep their SVG text and are rasterised by the texture cache at the size they are
// drawn at; PNG sprites are decoded once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rect.h"
#include "platform/Vector2.h"

struct SDL_Surface;

namespace Mellop::Platform {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;
    // The largest natural size of a picture, pixels a side: twice the 1920 pixels of the game's
    // reference view, with room to spare, and the texture size every graphics card takes.
    static constexpr float kLargestSide = 4096.0f;
    // The alpha from which a pixel counts as shown: an eighth, so that the soft fringe a
    // rasteriser leaves around a shape is not taken for art.
    static constexpr int InkAlpha = 32;

    Sprite() = default;
    // Reads an SVG or PNG file; an empty sprite (and one log line naming the file) when it cannot.
    static Sprite Load(const std::filesystem::path& file, std::string name = {});
    // A vector sprite from SVG text (generated art, tests); an empty sprite (and one log line) when
    // it cannot be read or is larger than kLargestSide.
    static Sprite FromSvg(std::string name, std::string svgText);

    bool valid() const { return source_ != nullptr; }
    explicit operator bool() const { return valid(); }
    // The content path it was loaded from (or the name it was given).
    const std::string& name() const;
    bool isVector() const;
    Vector2 pixelSize() const;
    Vector2 worldSize() const { return pixelSize() / pixelsPerUnit; }
    // The part of the picture that shows (pixels at least InkAlpha opaque), as fractions of its
    // size from the lower-left corner: a button's art drawn with a margin for its shadow or outline
    // shows less than its whole rectangle. The whole picture for an empty sprite or a blank one.
    Rect ink() const;
    // Identifies the picture for caches; the same for every copy of the handle.
    std::uint64_t id() const;

    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    bool operator==(const Sprite& o) const {
        return source_ == o.source_ && pivot == o.pivot && pixelsPerUnit == o.pixelsPerUnit;
    }

    // The picture rasterised at scale times its natural size (the caller owns the surface).
    // PNG sprites give a copy of their own pixels whatever the scale.
    SDL_Surface* Rasterise(float scale) const;

private:
    struct Source;
    std::shared_ptr<const Source> source_;
};

}  // namespace Mellop::Platform
