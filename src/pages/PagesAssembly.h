#pragma once
// The menu pages on the screens the screens step made: the songs page, the themes page and the
// settings page, wired to the store's write side, the coins, the music, the round rules and the
// screen controller, which makes each ready when its screen is asked for; and the labels on the
// home screen that show the loaded song and its difficulty. After the screens, the HUD (the
// advert offer's pop) and the services (achievements).
namespace Mellop::Core {

class Achievements;
class ClipSource;
class CoinFlight;
class CoinInventory;
class GameManager;
class GameSettings;
class GlobalAnimations;
class Haptics;
class MasterManager;
class MusicManager;
class PlayerProgress;
class SettingsPage;
class SongsPageManager;
class SpriteSource;
class ThemePageManager;
class UiManager;

// What the pages need of the parts built before them: references are required, pointers optional.
struct PagesNeeds {
    // The screen controller with its finished songs, themes, settings and home screens; it also
    // shows the advert offers and opens the settings page's links.
    UiManager& screens;
    // The songs, the themes and the sounds.
    const MasterManager& registry;
    SpriteSource& sprites;
    PlayerProgress& progress;
    CoinInventory& inventory;
    GameManager& manager;
    MusicManager& music;
    GameSettings& settings;
    Haptics* haptics = nullptr;              // none: the buttons do not vibrate
    CoinFlight* coinFlight = nullptr;        // none: the pages' gifts are credited at once
    ClipSource* clips = nullptr;             // none: the songs page leaves the menu loop as it is
    GlobalAnimations* animations = nullptr;  // none: the advert offer does not pop
    Achievements* achievements = nullptr;    // none: buying unlocks no achievement
};

// The pages the pages hand on (the screen controller already knows them).
struct PagesParts {
    SongsPageManager* songsPage = nullptr;
    ThemePageManager* themesPage = nullptr;
    SettingsPage* settingsPage = nullptr;
};

class PagesAssembly {
public:
    static PagesParts Build(const PagesNeeds& needs);
};

}  // namespace Mellop::Core
