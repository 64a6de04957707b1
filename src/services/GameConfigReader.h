#pragma once
// Reads the authored remote configuration and the host of the remote file from the content
// (config/GameConfig.json).
#include "content/ContentLoader.h"
#include "services/GameConfigManager.h"

namespace Mellop::Core {

class GameConfigReader {
public:
    static constexpr const char* File = "config/GameConfig.json";

    // Fills `config` from the file; a missing file leaves the defaults and no host (and is a
    // problem of the loader's).
    static void Load(ContentLoader& loader, GameConfig& config);
};

}  // namespace Mellop::Core
