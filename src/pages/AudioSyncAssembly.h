#pragma once
// The audio latency calibration: the page's controls on the calibration screen the screens step
// made (beat labels, flash, the setting with its steps and presets, the visual check, the tap
// test), the page itself with the calibration clip, the per-device latency values, and the sound
// output the music clock takes the reported latency of. It runs after the screens and the
// services, and before the progression store is spawned.
namespace Mellop::Platform {
class AudioDevice;
class AudioMixer;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Achievements;
class AudioOutput;
class AudioSyncPage;
class ClipSource;
class DeviceLatencies;
class Haptics;
class MasterManager;
class MenuAudio;
class MusicManager;
class PlayerProgress;
class ScreenController;
class SpriteSource;
class UiManager;

// What the calibration needs of the parts built before it: references are required, pointers
// optional (none: that part of the page is skipped, unless said otherwise).
struct AudioSyncNeeds {
    Platform::Scene& scene;
    // The screen controller: its calibration screen (audioSyncSetup, finished with its frame,
    // title and back button) takes the controls, and it opens and closes the page.
    UiManager& screens;
    // The sounds of the buttons and the page's close.
    const MasterManager& registry;
    SpriteSource& sprites;
    // The calibration clip, decoded when the page first plays it.
    ClipSource& clips;
    PlayerProgress& progress;
    // The page plays its clip through it.
    Platform::AudioMixer& mixer;
    // Its clock takes the reported latency of the sound output.
    MusicManager& music;
    // The sound output whose latency is reported (a test's stand-in); none: a DeviceOutput over
    // `device`, which is then required.
    AudioOutput* output = nullptr;
    const Platform::AudioDevice* device = nullptr;
    Haptics* haptics = nullptr;
    // Where the page goes back to the settings when it closes.
    ScreenController* screenController = nullptr;
    // The "SecretSong" achievement for listening to the whole clip.
    Achievements* achievements = nullptr;
    // The menu loop, paused while the page plays its clip.
    MenuAudio* menuAudio = nullptr;
};

// What the calibration hands on.
struct AudioSyncParts {
    // The sound output reported: the needs' one, or the DeviceOutput made here.
    AudioOutput* output = nullptr;
    DeviceLatencies* deviceLatencies = nullptr;
    AudioSyncPage* page = nullptr;
};

class AudioSyncAssembly {
public:
    static constexpr const char* ObjectName = "AudioSync";
    static constexpr const char* ClipPath = "sounds/calibration.ogg";
    // The presets of the iOS buttons, milliseconds: wired, Bluetooth, a slow Bluetooth headset.
    static constexpr float Presets[] = {0.0f, 150.0f, 250.0f};

    static AudioSyncParts Build(const AudioSyncNeeds& needs);
};

}  // namespace Mellop::Core
