#pragma once
// How the window, the tools and the tests want the gameplay scene: the sound output, the vibration,
// and a song, difficulty and theme to play instead of the saved choice.
#include <functional>
#include <optional>
#include <string>

#include "core/TrackDifficulty.h"

namespace Mellop::Platform {
class AudioDevice;
}

namespace Mellop::Core {

class AdService;
class ReplayShelf;
class Haptics;

struct GameplayOptions {
    // The sound output; it must outlive the scene. Required.
    Platform::AudioDevice* audio = nullptr;
    // Vibration (the window's gamepad rumble); none: no vibration. It must outlive the scene.
    Haptics* haptics = nullptr;
    // A song and a theme (asset names) and a difficulty to play instead of the saved choice; empty:
    // the saved ones. An unknown theme is logged and the saved one shows. Nothing chosen here is
    // written to the save.
    std::string song;
    std::optional<TrackDifficulty> difficulty;
    std::string theme;
    // The address of the remote configuration file and an extra authority to trust for it; empty:
    // no fetch.
    std::string remoteConfigUrl;
    std::string caFile;
    // The advertising service; none: the house adverts. It must outlive the scene.
    AdService* adverts = nullptr;
    // Where every game's replay is kept; none: replays are recorded but not kept. It must outlive
    // the scene.
    ReplayShelf* replayShelf = nullptr;
    // Opens an address outside the game (the settings page's links); empty: the system's browser.
    std::function<void(const std::string& address)> openLink;
};

}  // namespace Mellop::Core
