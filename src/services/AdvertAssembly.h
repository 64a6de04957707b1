#pragma once
// The rewarded advert: AdManager over the house adverts, whose full-screen overlay
// (`advertCanvas`, closed by `advertCloseButton`) offers the game's own songs and themes in turn.
// It is the screen controller's advert (its advert buttons) and one of its overlays. It pays into
// the coin inventory at once, with a save, unless a coin flight is given to it after the build.
namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class AdManager;
class AdService;
class CoinInventory;
class Haptics;
class HouseAdverts;
class MasterManager;
class PlayerProgress;
class SpriteSource;
class UiManager;

// What the advert needs of the parts built before it: references are required, pointers optional
// (null: none, and it says what happens then).
struct AdvertNeeds {
    Platform::Scene& scene;
    // The songs and themes offered, the buttons' sounds and the coins an advert pays.
    const MasterManager& registry;
    SpriteSource& sprites;
    // Its advert buttons offer the advert, and Back closes the overlay while it is open.
    UiManager& screens;
    // The close button's vibration; null: none.
    Haptics* haptics = nullptr;
    // Where a watched advert's coins go and the save after them; null: nowhere, no save.
    CoinInventory* inventory = nullptr;
    PlayerProgress* progress = nullptr;
    // A test's own advertising service (it must outlive the scene); null: the house adverts.
    AdService* service = nullptr;
};

// What the advert hands on to the features built after it.
struct AdvertParts {
    AdManager* adManager = nullptr;
    HouseAdverts* houseAdverts = nullptr;
};

class AdvertAssembly {
public:
    static constexpr const char* ObjectName = "Adverts";
    // Over the pages, the pause overlay and the quit question; under the cloud cover.
    static constexpr int AdvertOrder = 50;

    static AdvertParts Build(const AdvertNeeds& needs);
};

}  // namespace Mellop::Core
