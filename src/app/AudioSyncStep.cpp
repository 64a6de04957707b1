/*
 * Builds the audio sync feature from parts that earlier steps left in Gameplay, then records the
 * result there, so it has to run after the screens, the music and the content.
 */
#include "app/AudioSyncStep.h"

#include <stdexcept>

#include "pages/AudioSyncAssembly.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void AudioSyncStep::Build(Gameplay& g, const GameplayOptions& options) {
    // Covers the pointers dereferenced below, plus the audioSyncSetup page; the remaining parts
    // are handed on as they are.
    if (g.ui.screens == nullptr || g.ui.screens->audioSyncSetup == nullptr || g.music.manager == nullptr ||
        g.clips == nullptr || g.sprites == nullptr || g.playerProgress == nullptr || g.registry == nullptr ||
        g.mixer == nullptr) {
        throw std::logic_error("AudioSyncAssembly needs the screens, the music, the clips and the store");
    }
    const AudioSyncParts parts = AudioSyncAssembly::Build({
        .scene = g.scene,
        .screens = *g.ui.screens,
        .registry = *g.registry,
        .sprites = *g.sprites,
        .clips = *g.clips,
        .progress = *g.playerProgress,
        .mixer = *g.mixer,
        .music = *g.music.manager,
        .output = g.audioOutput,
        .device = options.audio,
        .haptics = g.haptics,
        .screenController = g.screenController,
        .achievements = g.achievements,
        .menuAudio = g.audio.menuAudio,
    });
    // The output goes in as g.audioOutput and is replaced by the one the assembly returns, so
    // later steps use that one.
    g.audioOutput = parts.output;
    g.audioSync = parts;
}

}  // namespace Mellop::Core
