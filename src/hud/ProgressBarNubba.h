#pragma once
// One marker of the song's progress bar, at a boundary between two rounds: faint until the song
// has played past it, then lit.
#include "platform/Component.h"

namespace Mellop::Platform {
class Image;
class RectTransform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class ProgressBarNubba : public Platform::Component {
public:
    static constexpr float UnlitAlpha = 0.25f;

    Platform::Image* nubbaImage = nullptr;
    Platform::RectTransform* myRect = nullptr;
    float myProgress = 0.0f;  // the song progress (0 to 1) at which it is passed
    bool isCompleted = true;

    // Lit (white, opaque) or faint (white at UnlitAlpha); only a change touches the image.
    void SetComplete(bool complete);
};

}  // namespace Mellop::Core
