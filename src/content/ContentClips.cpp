#include "content/ContentClips.h"

#include "platform/ContentRoot.h"

namespace Mellop::Core {

// The lambda holds the loader by reference and resolves the path under the content root at each
// load; the cache key stays the unresolved path.
ContentClips::ContentClips(Platform::AudioClipLoader& loader)
    : load_([&loader](const ClipRef& clip, Decoding decoding) {
          return loader.Load(Platform::ContentRoot::Resolve(clip), decoding);
      }) {}

Platform::AudioClipPtr ContentClips::Get(const ClipRef& clip) {
    Platform::AudioClipPtr got = Take(clip, Decoding::AtOnce);
    if (got) {
        got->RequestDecode();  // got on demand before
    }
    return got;
}

Platform::AudioClipPtr ContentClips::GetOnDemand(const ClipRef& clip) {
    return Take(clip, Decoding::WhenAsked);
}

Platform::AudioClipPtr ContentClips::GetStreamed(const ClipRef& clip) {
    return Take(clip, Decoding::Streamed);
}

// The path alone is the cache key, so `decoding` counts only on the first request; a null result
// is stored as well, which keeps a failed clip from being loaded again.
Platform::AudioClipPtr ContentClips::Take(const ClipRef& clip, Decoding decoding) {
    if (clip.empty()) {
        return nullptr;
    }
    if (const auto found = loaded_.find(clip); found != loaded_.end()) {
        return found->second;
    }
    Platform::AudioClipPtr loaded = load_ ? load_(clip, decoding) : nullptr;
    loaded_.emplace(clip, loaded);
    return loaded;
}

}  // namespace Mellop::Core
