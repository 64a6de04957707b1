#pragma once
// The registry: the one configuration asset through which every authored value is reached. It owns
// the game data, the sound clips, the template manager and the particle bursts for the whole run.
#include <string>

#include "core/AudioReferences.h"
#include "core/GameData.h"
#include "core/ParticlePresets.h"
#include "core/SingletonAsset.h"
#include "core/TemplateManager.h"

namespace Mellop::Core {

class MasterManager : public SingletonAsset<MasterManager> {
public:
    std::string assetName;
    Core::AudioReferences audioReferences;
    Core::TemplateManager templateManager;
    Core::GameData gameData;
    Core::ParticlePresets particlePresets;

    MasterManager() = default;

    // Read through Instance(). Without a registry asset ("No instance" logged) nothing can be read
    // and the game cannot start: these throw std::logic_error.
    static Core::GameData& GameData();
    static const Core::TemplateManager& TemplateManager();
    static const Core::AudioReferences& AudioReferences();
    static const Core::ParticlePresets& ParticlePresets();
};

}  // namespace Mellop::Core
