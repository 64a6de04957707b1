#pragma once
// The sprites of the content, loaded once each from the content root and kept for the run.
//
// Every world sprite of the art is drawn about its SVG origin (0, 0): the catcher's body about its
// catch point, a face about its centre, a floor piece about the floor line. The drawing layer puts
// an SVG sprite's pivot there (Platform::Sprite); PNGs keep their centre. A missing or unreadable
// file gives an empty sprite (the drawing layer logs it once) and is not read again.
#include <unordered_map>

#include "core/SpriteSource.h"

namespace Mellop::Core {

class ContentSprites : public SpriteSource {
public:
    Platform::Sprite Get(const SpriteRef& sprite) override;

private:
    std::unordered_map<SpriteRef, Platform::Sprite> loaded_;
};

}  // namespace Mellop::Core
