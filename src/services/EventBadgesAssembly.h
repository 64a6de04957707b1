#pragma once
// The event markers on Home: a present on the themes button while the seasonal gift waits there
// (event 2, until the gift is paid), and a "x2" on the songs button while adverts pay double
// (event 1). They follow the remote configuration as it arrives.

namespace Mellop::Core {

class GameConfigManager;
class GameplayScreen;
class PlayerProgress;
class ProgressStore;
class SpriteSource;
class UiManager;

// What the badges need of the parts built before them: references are required, pointers optional
// (null: none, and it says what happens then).
struct EventBadgesNeeds {
    // Home's round buttons carry the badges; its home screen must be built.
    const UiManager& screens;
    SpriteSource& sprites;
    // The remote configuration whose event they show; null: only the configuration at start counts.
    GameConfigManager* remoteConfig = nullptr;
    // The present waits for the store to be ready (null: it does not wait), looks again each time
    // Home shows (null: only when a configuration arrives), and goes once the gift is received
    // (null: never received).
    const ProgressStore* progress = nullptr;
    GameplayScreen* gameplayScreen = nullptr;
    PlayerProgress* playerProgress = nullptr;
};

class EventBadgesAssembly {
public:
    static void Build(const EventBadgesNeeds& needs);
};

}  // namespace Mellop::Core
