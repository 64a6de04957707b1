#pragma once
// Turns a sprite reference of the content (an SVG or PNG path relative to the content root) into a
// sprite to draw, with its pivot where the art puts it. An empty or unreadable reference gives an
// empty sprite, which draws nothing.
#include "core/ContentRef.h"
#include "platform/Sprite.h"

namespace Mellop::Core {

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    virtual Platform::Sprite Get(const SpriteRef& sprite) = 0;
};

}  // namespace Mellop::Core
