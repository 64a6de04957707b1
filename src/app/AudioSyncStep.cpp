#include "app/AudioSyncStep.h"

#include <stdexcept>

#include "pages/AudioSyncAssembly.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void AudioSyncStep::Build(Gameplay& g, const GameplayOptions& options) {
    if (g.screens == nullptr || g.screens->audioSyncSetup == nullptr || g.music == nullptr ||
        g.clips == nullptr || g.sprites == nullptr || g.playerProgress == nullptr || g.registry == nullptr ||
        g.mixer == nullptr) {
        throw std::logic_error("AudioSyncAssembly needs the screens, the music, the clips and the store");
    }
    const AudioSyncParts parts = AudioSyncAssembly::Build({
        .scene = g.scene,
        .screens = *g.screens,
        .registry = *g.registry,
        .sprites = *g.sprites,
        .clips = *g.clips,
        .progress = *g.playerProgress,
        .mixer = *g.mixer,
        .music = *g.music,
        .output = g.audioOutput,
        .device = options.audio,
        .haptics = g.haptics,
        .screenController = g.screenController,
        .achievements = g.achievements,
        .menuAudio = g.menuAudio,
    });
    g.audioOutput = parts.output;
    g.deviceLatencies = parts.deviceLatencies;
    g.audioSyncPage = parts.page;
}

}  // namespace Mellop::Core
