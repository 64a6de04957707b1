#include "app/AudioSyncStep.h"

#include "pages/AudioSyncAssembly.h"

namespace Mellop::Core {

void AudioSyncStep::Build(Gameplay& g, const GameplayOptions& options) {
    AudioSyncAssembly::Build(g, options);
}

}  // namespace Mellop::Core
