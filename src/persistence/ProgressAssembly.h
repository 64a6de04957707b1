#pragma once
// The progression store: PersistentObjects spawns the SaveSystem once per run; the chosen play and
// the round rules read the save through it as soon as it exists.
#include <functional>

namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class CoinInventory;
class GameSettings;
class MusicClock;
class SaveSystem;

// What the progression store needs of the parts built before it.
struct ProgressNeeds {
    Platform::Scene& scene;
    // The current song.
    MusicClock& music;
    // The drag sensitivity follows the store's: the catcher reads it from the settings every frame.
    GameSettings& settings;
    // The coin balance that purchases are paid from.
    CoinInventory& inventory;
    // Told of the store as it is spawned, before anything reads the save (the chosen play reads it
    // through the store); none: nobody is told.
    std::function<void(SaveSystem&)> spawned;
};

// What the progression store hands on to the features built after it.
struct ProgressParts {
    SaveSystem* saveSystem = nullptr;
};

class ProgressAssembly {
public:
    static constexpr const char* ObjectName = "Persistent Objects";
    static constexpr const char* StoreName = "Save System";

    // Throws std::logic_error when the store was not spawned.
    static ProgressParts Build(const ProgressNeeds& needs);
};

}  // namespace Mellop::Core
