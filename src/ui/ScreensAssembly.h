#pragma once
// The screens: the screen controller (UiManager) with its seven screens, the coin counter, the
// pause overlay, the quit question, a camera view per screen and the cloud cover. The scene's step
// makes the controller the round rules' `screenController` and the playfield's `gameplayScreen`,
// and the cloud cover the round rules' `transition`.
#include <functional>
#include <string>

#include "persistence/SaveProblem.h"
#include "ui/ScreenLayouts.h"

namespace Mellop::Platform {
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class CoinInventory;
class FirstGameHint;
class GameManager;
class GameSession;
class Haptics;
class MasterManager;
class MusicManager;
class ProgressStore;
class SpriteSource;
class TransitionCanvas;
class UiManager;

// What the screens need of the parts built before them: references are required, pointers
// optional (null: none, and what happens then).
struct ScreensNeeds {
    Platform::Scene& scene;
    const MasterManager& registry;  // the screens' sounds
    SpriteSource& sprites;
    // The round rules: the controller drives the manager, the first game's hint listens to it and
    // the end screen's title reads how the session ended.
    GameManager& manager;
    const GameSession& session;
    MusicManager& music;
    // Builds the coin counter's plate, coin and balance on its canvas (the results' counter);
    // empty: the canvas slides in bare.
    ScreenLayouts::CoinCounter coinCounter;
    // Asked by the notice on Home each frame: what the player should be told about the save (null
    // before the store has read it). Required: the notice will not wake without it.
    std::function<const SaveProblem*()> saveProblem;
    // The progression store the controller waits for at start-up; the controller will not wake
    // without it.
    const ProgressStore* progress = nullptr;
    CoinInventory* inventory = nullptr;  // none: a watched advert pays no coins
    Haptics* haptics = nullptr;          // none: the buttons do not vibrate
    // Opens an address outside the game (the settings page's links); empty: the system's browser.
    std::function<void(const std::string& address)> openLink;
};

// What the screens hand on to the features built after them.
struct ScreensParts {
    UiManager* screens = nullptr;
    TransitionCanvas* cloudCover = nullptr;
    FirstGameHint* firstGameHint = nullptr;
};

class ScreensAssembly {
public:
    static constexpr const char* ObjectName = "Screens";

    static ScreensParts Build(const ScreensNeeds& needs);
};

}  // namespace Mellop::Core
