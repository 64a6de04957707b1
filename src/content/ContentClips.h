#pragma once
// The sound clips that content records name by path (a theme's splat and dink sounds, the songs'
// voices, the effect groups of the audio references), loaded once each and shared for the run.
// A clip that cannot be read is logged once by the loader and then stays silent (nullptr for a
// missing file, an empty clip for one that is no sound): it is not asked for again. Getting a clip
// reads nothing yet: the loader opens its file in the background. A clip got on demand is decoded
// once asked (a clip got both ways is asked when got with Get); one got streamed is decoded as it
// plays (a clip is loaded the way it is first got).
#include <functional>
#include <unordered_map>

#include "core/ClipSource.h"
#include "platform/AudioClipLoader.h"

namespace Mellop::Core {

class ContentClips : public ClipSource {
public:
    using Decoding = Platform::AudioClipLoader::Decoding;
    // Turns a content path into a clip (nullptr when it cannot).
    using Loader = std::function<Platform::AudioClipPtr(const ClipRef&)>;

    // Files under the content root, through the audio loader (which must outlive this).
    explicit ContentClips(Platform::AudioClipLoader& loader);
    // Clips from elsewhere (generated ones in tests).
    explicit ContentClips(Loader load)
        : load_([load = std::move(load)](const ClipRef& clip, Decoding) {
              return load ? load(clip) : nullptr;
          }) {}

    Platform::AudioClipPtr Get(const ClipRef& clip) override;
    Platform::AudioClipPtr GetOnDemand(const ClipRef& clip) override;
    Platform::AudioClipPtr GetStreamed(const ClipRef& clip) override;

private:
    Platform::AudioClipPtr Take(const ClipRef& clip, Decoding decoding);

    std::function<Platform::AudioClipPtr(const ClipRef&, Decoding)> load_;
    std::unordered_map<ClipRef, Platform::AudioClipPtr> loaded_;
};

}  // namespace Mellop::Core
