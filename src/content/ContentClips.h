#pragma once
// The sound clips that content records name by path (a theme's splat and dink sounds), loaded once
// each from the content root through the audio loader and kept for the run. A clip that cannot be
// read is logged once by the loader and then stays silent (nullptr).
#include <unordered_map>

#include "platform/AudioClipLoader.h"
#include "playfield/ClipSource.h"

namespace Mellop::Core {

class ContentClips : public ClipSource {
public:
    // The loader must outlive this.
    explicit ContentClips(Platform::AudioClipLoader& loader) : loader_(loader) {}

    Platform::AudioClipPtr Get(const ClipRef& clip) override;

private:
    Platform::AudioClipLoader& loader_;
    std::unordered_map<ClipRef, Platform::AudioClipPtr> loaded_;
};

}  // namespace Mellop::Core
