#pragma once
// The app from its first frame: the start-up splash, then the gameplay scene "Gameplay".
//
// The engine runs one scene at a time, so "loading Gameplay in the background" builds the
// gameplay scene's objects into the running scene, under the splash: the splash's cover (a canvas
// over everything, with the game's icon and name) hides the playfield until the splash allows the
// switch, then fades out while the splash waits, and the splash removes itself. The clips of the
// gameplay decode on the clip loader's thread meanwhile. The window and the scripted driver start
// the game through this; the tests and the simulator, which need no splash, build the gameplay
// scene directly.
#include <memory>
#include <optional>
#include <string>

#include "app/Gameplay.h"
#include "app/GameplayOptions.h"
#include "platform/AudioClipLoader.h"
#include "playfield/SceneLoader.h"

namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {
class SplashCover;
}

namespace Mellop::Core {

class AppStart : public SceneLoader {
public:
    static constexpr const char* SplashName = "Splash";
    static constexpr const char* JingleClip = "sounds/splash-jingle.ogg";
    static constexpr const char* IconArt = "art/app-icons/mellop.svg";

    // `options.audio` is required; the scene must outlive this.
    AppStart(Platform::Scene& scene, GameplayOptions options);
    // A splash still in the scene lets go of this.
    ~AppStart() override;
    AppStart(const AppStart&) = delete;
    AppStart& operator=(const AppStart&) = delete;

    // The splash's objects; the game is on its way from the first frame.
    void BuildSplash();
    // The gameplay scene once it is loaded; null before.
    Gameplay* gameplay() { return gameplay_ ? &*gameplay_ : nullptr; }
    // The game is closing (the window, Escape from Home, a script's end): whatever must not be lost
    // is settled and saved (ResultsStep::Close). Nothing before the gameplay scene is loaded.
    void Close();
    // Whether the splash has let the gameplay scene take over (its cover then fades).
    bool activated() const { return activated_; }
    // Whether the splash is still there (it removes itself a second after the switch).
    bool splashShowing() const { return splashShowing_; }

    // SceneLoader. Only "Gameplay" can be loaded, once; anything else is a programming error.
    void KeepAcrossLoad(Platform::GameObject& object) override;
    void LoadSceneAsync(const std::string& sceneName) override;
    bool isDone() const override { return gameplay_.has_value(); }
    float progress() const override { return gameplay_ ? 1.0f : 0.0f; }
    void AllowSceneActivation() override { activated_ = true; }

private:
    Platform::Scene& scene_;
    GameplayOptions options_;
    Platform::AudioClipLoader clips_;
    std::optional<Gameplay> gameplay_;
    bool activated_ = false;
    bool splashShowing_ = false;
    SplashCover* cover_ = nullptr;  // while the splash shows
};

}  // namespace Mellop::Core
