#pragma once
// The registry: the one configuration asset through which every authored value is reached. It owns
// the game data and the template manager for the whole run; the sound clips (AudioReferences) are
// named by asset name and loaded by the audio code.
#include <string>

#include "core/GameData.h"
#include "core/SingletonAsset.h"
#include "core/TemplateManager.h"

namespace Mellop::Core {

class MasterManager : public SingletonAsset<MasterManager> {
public:
    std::string assetName;
    std::string audioReferences;  // asset name of the AudioReferences record
    Core::TemplateManager templateManager;
    Core::GameData gameData;

    MasterManager() = default;

    // Read through Instance(). Without a registry asset ("No instance" logged) nothing can be read
    // and the game cannot start: these throw std::logic_error.
    static Core::GameData& GameData();
    static const Core::TemplateManager& TemplateManager();
    static const std::string& AudioReferences();
};

}  // namespace Mellop::Core
