#include "content/ContentClips.h"

#include "platform/ContentRoot.h"

namespace Mellop::Core {

ContentClips::ContentClips(Platform::AudioClipLoader& loader)
    : load_([&loader](const ClipRef& clip) { return loader.Load(Platform::ContentRoot::Resolve(clip)); }) {}

Platform::AudioClipPtr ContentClips::Get(const ClipRef& clip) {
    if (clip.empty()) {
        return nullptr;
    }
    if (const auto found = loaded_.find(clip); found != loaded_.end()) {
        return found->second;
    }
    Platform::AudioClipPtr loaded = load_ ? load_(clip) : nullptr;
    loaded_.emplace(clip, loaded);
    return loaded;
}

}  // namespace Mellop::Core
