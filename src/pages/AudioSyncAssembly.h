#pragma once
// The audio latency calibration: the page's controls on the calibration screen the screens step
// made (beat labels, flash, the setting with its steps and presets, the visual check, the tap
// test), the page itself with the calibration clip, the per-device latency values, and the sound
// output the music clock takes the reported latency of. It runs after the screens and the
// services, and before the progression store is spawned.
#include "app/Gameplay.h"
#include "app/GameplayOptions.h"

namespace Mellop::Core {

class AudioSyncAssembly {
public:
    static constexpr const char* ObjectName = "AudioSync";
    static constexpr const char* ClipPath = "sounds/calibration.ogg";
    // The presets of the iOS buttons, milliseconds: wired, Bluetooth, a slow Bluetooth headset.
    static constexpr float Presets[] = {0.0f, 150.0f, 250.0f};

    // Needs the content, the screens, the music, the sounds and the store's write side. Without
    // `g.audioOutput` (a test's stand-in) the options' sound output is the one reported.
    static void Build(Gameplay& g, const GameplayOptions& options);
};

}  // namespace Mellop::Core
