#pragma once
// Runs a scene in the desktop window: one frame per display refresh (or at the target frame rate
// where vsync does not hold the frame back), the pointer fed from the window's events, each frame
// drawn and shown. Frame times are measured on the wall clock here, and only here; so are the
// times of presses (the pointer's and the keys'), from SDL's event timestamps, placed in the
// scene's realtimeSinceStartup: a press is timed to when it happened, not to the frame that takes
// it, whatever the frame rate. Given the sound
// output, it hands the output each frame's voice changes before the frame runs, as the headless
// driver does. Keys go into the scene's input as they go down and up (Input::SetKey), and the game
// controller (given one) is polled before each frame. The first frame shown is logged once, with
// SDL's milliseconds since it started.
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/FramePacer.h"

namespace Mellop::Platform {

class AudioDevice;
class Gamepads;
class Scene;
class Window;

class WindowDriver {
public:
    WindowDriver(Scene& scene, Window& window);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Runs frames until the window is closed, Quit is called or a quit signal came (QuitSignals).
    void Run();
    void Quit() { quit_ = true; }
    // The sound output whose Frame runs before each frame (none by default); it must outlive Run.
    void SetAudio(AudioDevice* audio) { audio_ = audio; }
    // The game controllers to poll before each frame (none by default); they must outlive Run.
    void SetGamepads(Gamepads* pads) { pads_ = pads; }

    // The window gained (true) or lost (false) the keyboard focus, raised before the frame.
    Event<bool> OnFocusChanged;
    // The mouse wheel turned this many notches (positive away from the player), before the frame.
    Event<float> OnWheel;

private:
    Scene& scene_;
    Window& window_;
    AudioDevice* audio_ = nullptr;
    Gamepads* pads_ = nullptr;
    bool quit_ = false;
    bool presented_ = false;
    FramePacer pacer_;
};

}  // namespace Mellop::Platform
