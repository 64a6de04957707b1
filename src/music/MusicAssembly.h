#pragma once
// The music manager: the game's clock, which plays the songs through the mixer and schedules their
// notes into the round rules. Whoever builds it makes it the round rules' clock.
namespace Mellop::Platform {
class AudioMixer;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class ClipSource;
class DropPatterns;
class GameManager;
class GameSession;
class GameSettings;
class MasterManager;
class MusicBeatT;
class MusicManager;
class ProgressStore;

// What the music manager needs of the parts built before it: the mixer, the registry, the clips
// and the round rules; the rest may be none (a test's music without them) and is then left unset
// on the manager.
struct MusicNeeds {
    Platform::Scene& scene;
    Platform::AudioMixer& mixer;
    // The registry's first song is the one the manager holds until it takes the saved one.
    const MasterManager& registry;
    // The songs' clips, loaded to decode only when a song is started.
    ClipSource& clips;
    GameManager& manager;
    GameSession* session = nullptr;
    GameSettings* settings = nullptr;
    // The save it reads the chosen song and the latency from.
    ProgressStore* progress = nullptr;
    DropPatterns* dropPatterns = nullptr;
    // The beat phases it keeps for the decorations.
    MusicBeatT* beat = nullptr;
};

// What the music hands on to the features built after it.
struct MusicParts {
    MusicManager* manager = nullptr;
};

class MusicAssembly {
public:
    static constexpr const char* ObjectName = "Music Manager";

    static MusicParts Build(const MusicNeeds& needs);
};

}  // namespace Mellop::Core
