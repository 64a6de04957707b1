/*
 * Gives access to the parts of the registry asset by reference, looking the instance up afresh on
 * each call, so nothing here goes stale if it changes.
 */
#include "core/MasterManager.h"

#include <stdexcept>

namespace Mellop::Core {
namespace {
MasterManager& Registry() {
    MasterManager* registry = MasterManager::Instance();
    // Checked here once for all four accessors, which therefore never return a null-based
    // reference.
    if (registry == nullptr) {
        throw std::logic_error("MasterManager: no registry asset is loaded");
    }
    return *registry;
}
}  // namespace

Core::GameData& MasterManager::GameData() {
    return Registry().gameData;
}
const Core::TemplateManager& MasterManager::TemplateManager() {
    return Registry().templateManager;
}
const Core::AudioReferences& MasterManager::AudioReferences() {
    return Registry().audioReferences;
}
const Core::ParticlePresets& MasterManager::ParticlePresets() {
    return Registry().particlePresets;
}

}  // namespace Mellop::Core
