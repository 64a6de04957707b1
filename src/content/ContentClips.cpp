#include "content/ContentClips.h"

#include "platform/ContentRoot.h"

namespace Mellop::Core {

Platform::AudioClipPtr ContentClips::Get(const ClipRef& clip) {
    if (clip.empty()) {
        return nullptr;
    }
    if (const auto found = loaded_.find(clip); found != loaded_.end()) {
        return found->second;
    }
    Platform::AudioClipPtr loaded = loader_.Load(Platform::ContentRoot::Resolve(clip));
    loaded_.emplace(clip, loaded);
    return loaded;
}

}  // namespace Mellop::Core
