#pragma once
// Turns a clip reference of the content (a path relative to the content root) into a sound clip;
// nullptr when the reference is empty or the clip cannot be read, and the sound is then skipped.
#include "core/ContentRef.h"
#include "platform/AudioClip.h"

namespace Mellop::Core {

class ClipSource {
public:
    virtual ~ClipSource() = default;
    virtual Platform::AudioClipPtr Get(const ClipRef& clip) = 0;
    // The same, but a clip not loaded yet keeps no samples until it is asked to decode
    // (Platform::AudioClip::RequestDecode): for clips that may wait long before they play.
    virtual Platform::AudioClipPtr GetOnDemand(const ClipRef& clip) { return Get(clip); }
    // The same as GetOnDemand, and once asked its samples are decoded from the file as it plays,
    // a few seconds ahead, instead of whole: for a song's long loops, which would otherwise hold
    // tens of megabytes for the whole game.
    virtual Platform::AudioClipPtr GetStreamed(const ClipRef& clip) { return GetOnDemand(clip); }
};

}  // namespace Mellop::Core
