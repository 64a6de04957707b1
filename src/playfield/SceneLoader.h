#pragma once
// What the start-up splash needs of the app: a scene loaded in the background whose switch-over it
// holds back until it is ready, and an object of the splash kept alive across that switch.
#include <string>

namespace Mellop::Platform {
class GameObject;
}

namespace Mellop::Core {

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // The object (with its scene's frames) goes on running after the switch until it is destroyed.
    virtual void KeepAcrossLoad(Platform::GameObject& object) = 0;
    // Starts loading the named scene in the background; it is not shown until AllowSceneActivation.
    virtual void LoadSceneAsync(const std::string& sceneName) = 0;
    virtual bool isDone() const = 0;
    // How far the load has come, 0 to 1.
    virtual float progress() const = 0;
    // Lets the loaded scene take over as soon as it is ready.
    virtual void AllowSceneActivation() = 0;
};

}  // namespace Mellop::Core
