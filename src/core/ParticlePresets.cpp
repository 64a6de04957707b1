/*
 * Stores particle bursts by name and looks them up.
 */
#include "core/ParticlePresets.h"

namespace Mellop::Core {

const Platform::ParticleSettings* ParticlePresets::Find(std::string_view name) const {
    const auto it = presets_.find(name);
    return it != presets_.end() ? &it->second : nullptr;
}

void ParticlePresets::Set(const std::string& name, Platform::ParticleSettings settings) {
    // Map nodes stay put, so pointers from Find survive this, but replacing a burst changes what
    // they show.
    presets_.insert_or_assign(name, std::move(settings));
}

}  // namespace Mellop::Core
