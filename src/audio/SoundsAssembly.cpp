#include "audio/SoundsAssembly.h"

#include <stdexcept>

#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void SoundsAssembly::Build(Gameplay& g) {
    if (g.mixer == nullptr) {
        throw std::logic_error("SoundsAssembly needs the mixer");
    }
    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        g.audioController = &o.AddComponent<AudioController>(*g.mixer);
        g.menuAudio = &o.AddComponent<MenuAudio>(*g.mixer);
    });
}

}  // namespace Mellop::Core
