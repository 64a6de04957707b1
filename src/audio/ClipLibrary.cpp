/*
 * Get answers from the map first and calls the loader only for a path it has not stored yet, null
 * results included.
 */
#include "audio/ClipLibrary.h"

namespace Mellop::Core {

const Platform::AudioClipPtr& ClipLibrary::Get(const ClipRef& path) {
    static const Platform::AudioClipPtr none;
    if (path.empty()) {
        return none;
    }
    if (const auto found = clips_.find(path); found != clips_.end()) {
        return found->second;
    }
    // Callers may keep the reference while more clips are added: an unordered_map does not move
    // its elements when it grows.
    return clips_.emplace(path, load_ ? load_(path) : nullptr).first->second;
}

}  // namespace Mellop::Core
