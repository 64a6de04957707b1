/*
 * Runs the whole splash as one sequence begun at Start, spaced by waits in game time, with the
 * scene loader required and the jingle optional.
 */
#include "playfield/Woof.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "playfield/SceneLoader.h"

namespace Mellop::Core {

void Woof::Start() {
    if (sceneLoader == nullptr) {
        throw std::logic_error("Woof needs its scene loader wired");
    }
    StartSequence(SplashSequence());
}

Platform::Sequence Woof::SplashSequence() {
    // The sequence runs on this object, which has to survive the load to finish its waits and
    // destroy itself afterwards.
    sceneLoader->KeepAcrossLoad(gameObject());
    co_await Platform::WaitForSeconds{delay};
    if (audioSource != nullptr) {
        audioSource->Play();
    }
    co_await Platform::WaitForSeconds{sceneDelay};
    sceneLoader->LoadSceneAsync(GameplayScene);
    while (true) {
        // Either test is enough, so a load that has already finished is caught too; otherwise the
        // progress is polled once a frame.
        if (sceneLoader->isDone() || sceneLoader->progress() >= ReadyProgress) {
            sceneLoader->AllowSceneActivation();
            co_await Platform::WaitForSeconds{SwitchHold};
            break;
        }
        co_await Platform::NextFrame{};
    }
    co_await Platform::NextFrame{};
    scene().Destroy(gameObject());
}

}  // namespace Mellop::Core
