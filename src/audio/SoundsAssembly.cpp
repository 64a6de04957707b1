/*
 * Creates one scene object holding both sound components, which play through the same mixer, and
 * hands back non-owning pointers to them.
 */
#include "audio/SoundsAssembly.h"

#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

SoundsParts SoundsAssembly::Build(const SoundsNeeds& needs) {
    SoundsParts parts;
    needs.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        parts.audioController = &o.AddComponent<AudioController>(needs.mixer);
        parts.menuAudio = &o.AddComponent<MenuAudio>(needs.mixer);
    });
    return parts;
}

}  // namespace Mellop::Core
