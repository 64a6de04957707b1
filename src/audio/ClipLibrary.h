#pragma once
// Sound clips by content path ("sounds/splat-1.ogg"), each loaded once through the loader it is
// given and shared after that: the theme's splat and dink sounds are paths in the theme record.
// A clip that cannot be loaded stays null (the loader logs it) and is not asked for again.
#include <string>
#include <unordered_map>

#include "audio/AudioReferences.h"
#include "core/ContentRef.h"
#include "platform/AudioClip.h"

namespace Mellop::Core {

class ClipLibrary {
public:
    explicit ClipLibrary(AudioReferences::ClipLoader load) : load_(std::move(load)) {}

    // The clip of a content path; null for an empty path or an unreadable file.
    const Platform::AudioClipPtr& Get(const ClipRef& path);

private:
    AudioReferences::ClipLoader load_;
    std::unordered_map<std::string, Platform::AudioClipPtr> clips_;
};

}  // namespace Mellop::Core
