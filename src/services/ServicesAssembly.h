#pragma once
// The outside services: the game services facade (CloudServices) over the local leaderboards and
// achievements file in the data directory, seeded with the rivals of every song's boards, and the
// remote configuration: authored in config/GameConfig.json with the host of its file, fetched from
// the given address instead when one is given (none at all: no fetch). It is the round rules' and
// the playfield's Achievements, so it comes before the playfield.
#include <string>

namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class CloudServices;
class ContentProblems;
class GameConfigManager;
class GameManager;
class MasterManager;
class MusicManager;
class ProgressStore;

// What the services need of the parts built before them: references are required, pointers
// optional (null: none, and it says what happens then).
struct ServicesNeeds {
    Platform::Scene& scene;
    // The rivals of the leaderboards come from its songs; null: the built-in game data's.
    const MasterManager* registry = nullptr;
    // The round rules, the music and the progression store's read side, which the facade reports.
    GameManager& manager;
    const MusicManager& music;
    ProgressStore& progress;
    // Whether the authored configuration is read from the content's config/ records; off: the
    // defaults. Its problems go to `problems`, which must then be there.
    bool tuneFromContent = false;
    ContentProblems* problems = nullptr;
    // A tester's address of the remote configuration file and an extra authority to trust for it;
    // an empty address: the content's host.
    std::string remoteConfigUrl;
    std::string caFile;
};

// What the services hand on to the features built after them.
struct ServicesParts {
    CloudServices* cloud = nullptr;
    GameConfigManager* remoteConfig = nullptr;
};

class ServicesAssembly {
public:
    static constexpr const char* ObjectName = "Services";

    static ServicesParts Build(const ServicesNeeds& needs);
};

}  // namespace Mellop::Core
