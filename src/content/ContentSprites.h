#pragma once
// The sprites of the content, loaded once each from the content root and kept for the run.
//
// Every world sprite of the art is drawn about its SVG origin (0, 0): the catcher's body about its
// catch point, a face about its centre, a floor piece about the floor line. The SVG's viewBox says
// where that origin lies in the picture, and the sprite's pivot is set there. Sprites without a
// viewBox (and PNGs) keep the centre as their pivot. A missing or unreadable file gives an empty
// sprite (the drawing layer logs it once).
#include <string>
#include <unordered_map>

#include "playfield/SpriteSource.h"

namespace Mellop::Core {

class ContentSprites : public SpriteSource {
public:
    Platform::Sprite Get(const SpriteRef& sprite) override;

    // The pivot (fractions of the size from the lower-left corner) of the SVG origin in a picture
    // with this SVG text; the centre (0.5, 0.5) when the text has no usable viewBox.
    static Platform::Vector2 PivotOfSvgOrigin(const std::string& svgText);

private:
    std::unordered_map<SpriteRef, Platform::Sprite> loaded_;
};

}  // namespace Mellop::Core
