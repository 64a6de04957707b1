/*
 * Both getters draw through one helper, which names the list in its checked access; the reference
 * returned points into the theme's own list, so changing that list can invalidate it.
 */
#include "core/GameTheme.h"

#include "platform/Errors.h"
#include "platform/Random.h"

namespace Mellop::Core {
namespace {
const ClipRef& RandomEntry(const std::vector<ClipRef>& clips, const char* list) {
    return Platform::At(clips, Platform::Random::Range(0, static_cast<int>(clips.size())), list);
}
}  // namespace

const ClipRef& GameTheme::GetSplatSound() const {
    return RandomEntry(splatSounds, "GameTheme.splatSounds");
}
const ClipRef& GameTheme::GetDinkSound() const {
    return RandomEntry(dinkSounds, "GameTheme.dinkSounds");
}

}  // namespace Mellop::Core
