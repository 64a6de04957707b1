#pragma once
// The leaderboard page over Home (`leaderboardCanvas`, closed by `leaderboardCloseButton`): the
// top places of the loaded song's board at its selected difficulty and the player's rank. The
// screen controller's leaderboard handler opens it.
namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class CloudServices;
class Haptics;
class LeaderboardPage;
class MasterManager;
class MusicManager;
class ProgressStore;
class SpriteSource;
class UiManager;

// What the leaderboard page needs of the parts built before it: references are required,
// pointers optional.
struct LeaderboardNeeds {
    Platform::Scene& scene;
    // Opens the page and keeps it among its overlays.
    UiManager& screens;
    SpriteSource& sprites;
    // The sounds of the buttons.
    const MasterManager& registry;
    // The boards the page shows.
    CloudServices& cloud;
    Haptics* haptics = nullptr;               // none: the close button does not vibrate
    const MusicManager* music = nullptr;      // none: the page names no song
    const ProgressStore* progress = nullptr;  // none: the song's name goes without its difficulty
};

// What the leaderboard hands on.
struct LeaderboardParts {
    LeaderboardPage* page = nullptr;
};

class LeaderboardAssembly {
public:
    static constexpr const char* ObjectName = "Leaderboard";
    // Over the pages and the coin counter, under the pause overlay.
    static constexpr int PageOrder = 35;

    static LeaderboardParts Build(const LeaderboardNeeds& needs);
};

}  // namespace Mellop::Core
