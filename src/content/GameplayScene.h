#pragma once
// The gameplay scene "Gameplay", built from the content and the templates: the playfield camera,
// the game area, the round rules (game manager, session, settings) with the drop patterns and the
// beat phases, the music manager, the effect sounds and the menu music, the scene builder with the
// floor, the walls, the dividers and the catcher, the ring of thirty catchables, the dancing
// dividers, the progression store (spawned once), the touch manager and the screen controller.
// Every part that reads the save waits for the store's `initiated` before it starts.
//
// The same scene runs in the window and headless: the caller gives the sound output (the device's
// or a pulled one) and drives the frames (WindowDriver, HeadlessDriver). Content is loaded from the
// built content root (Platform::ContentRoot); its problems are logged, and the game goes on with
// the defaults of whatever was wrong.
#include <optional>
#include <string>

#include "content/ContentProblems.h"
#include "core/TrackDifficulty.h"

namespace Mellop::Platform {
class AudioDevice;
class Camera;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class GameArea;
class GameManager;
class GameSession;
class GameSettings;
class Haptics;
class MasterManager;
class MusicManager;
class PooledCatchables;
class ProgressStore;
class SaveSystem;
class TapToPlay;
class TouchManager;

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
};

// The parts of a built scene that the app, the tests, the bot and the simulator drive or watch.
// They belong to the scene and live as long as it does.
struct Gameplay {
    Platform::Camera& camera;
    GameArea& area;
    GameSettings& settings;
    GameSession& session;
    GameManager& manager;
    MusicManager& music;
    PooledCatchables& pool;
    Catcher& catcher;
    TouchManager& touch;
    TapToPlay& screens;       // the screen controller: RequestStart starts a game
    ProgressStore& progress;  // as the round rules read it (with the chosen song, if any)
    SaveSystem& saveSystem;   // the progression store itself
    const MasterManager& registry;
    const ContentProblems& problems;  // what was wrong with the content (already logged)
};

class GameplayScene {
public:
    static constexpr const char* Name = "Gameplay";
    // The pool's size.
    static constexpr int PoolCount = 30;
    // The playfield camera: orthographic, 5 world units from the centre of the view to its top.
    static constexpr float CameraSize = 5.0f;
    static constexpr float CameraZ = -10.0f;

    // Builds the scene into an empty `scene`. Throws std::invalid_argument without a sound output,
    // and std::runtime_error when the registry itself (config/MasterManager.json) cannot be read:
    // without it there is nothing to play.
    static Gameplay Build(Platform::Scene& scene, const GameplayOptions& options);
};

}  // namespace Mellop::Core
