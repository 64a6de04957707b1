/*
 * Builds the game services from parts of the gameplay scene and publishes the cloud facade as
 * g.achievements. The manager, music and progression store are dereferenced, so Build throws if
 * one is null; the registry and problems are passed on as pointers, unchecked.
 */
#include "app/ServicesStep.h"

#include <stdexcept>

#include "services/CloudServices.h"
#include "services/ServicesAssembly.h"

namespace Mellop::Core {

void ServicesStep::Build(Gameplay& g, const GameplayOptions& options) {
    if (g.manager == nullptr || g.music.manager == nullptr || g.progress == nullptr) {
        throw std::logic_error("ServicesAssembly needs the round rules, the music and the progression store");
    }
    const ServicesParts parts = ServicesAssembly::Build({
        .scene = g.scene,
        .registry = g.registry,
        .manager = *g.manager,
        .music = *g.music.manager,
        .progress = *g.progress,
        .tuneFromContent = g.tuneFromContent,
        .problems = g.problems,
        .remoteConfigUrl = options.remoteConfigUrl,
        .caFile = options.caFile,
    });
    g.services = parts;
    // The round rules and the playfield unlock achievements through the facade.
    g.achievements = g.services.cloud;
}

}  // namespace Mellop::Core
