#pragma once
// The sound clips that content records name by path (a theme's splat and dink sounds, the songs'
// voices, the effect groups of the audio references), loaded once each and shared for the run.
// A clip that cannot be read is logged once by the loader and then stays silent (nullptr for a
// missing file, an empty clip for one that is no sound): it is not asked for again. Getting a clip
// reads nothing yet: the loader opens its file in the background.
#include <functional>
#include <unordered_map>

#include "platform/AudioClipLoader.h"
#include "playfield/ClipSource.h"

namespace Mellop::Core {

class ContentClips : public ClipSource {
public:
    // Turns a content path into a clip (nullptr when it cannot).
    using Loader = std::function<Platform::AudioClipPtr(const ClipRef&)>;

    // Files under the content root, through the audio loader (which must outlive this).
    explicit ContentClips(Platform::AudioClipLoader& loader);
    // Clips from elsewhere (generated ones in tests).
    explicit ContentClips(Loader load) : load_(std::move(load)) {}

    Platform::AudioClipPtr Get(const ClipRef& clip) override;

private:
    Loader load_;
    std::unordered_map<ClipRef, Platform::AudioClipPtr> loaded_;
};

}  // namespace Mellop::Core
