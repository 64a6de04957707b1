#pragma once
// The start-up splash: shortly after it shows it plays its jingle, then loads the gameplay scene
// "Gameplay" in the background and switches to it once the load is (nearly) done, and finally
// removes itself. The switch itself belongs to the app, reached through a SceneLoader.
//
// Times are seconds of game time.
#include "platform/AudioVoice.h"
#include "platform/Component.h"

namespace Mellop::Core {

class SceneLoader;

class Woof : public Platform::Component {
public:
    Platform::AudioVoice* audioSource = nullptr;  // the voice with the jingle
    float delay = 1.0f;                           // from showing to the jingle
    float sceneDelay = 2.0f;                      // from the jingle to the load

    // Wired when the splash is built.
    SceneLoader* sceneLoader = nullptr;

    static constexpr const char* GameplayScene = "Gameplay";
    // The load counts as ready from this progress on (the last tenth is the switch itself).
    static constexpr float ReadyProgress = 0.9f;
    // The splash stays this long after allowing the switch, so the new scene shows under it.
    static constexpr float SwitchHold = 1.0f;

    void Start() override;

private:
    Platform::Sequence SplashSequence();
};

}  // namespace Mellop::Core
