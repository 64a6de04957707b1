#include "platform/WindowDriver.h"

#include <SDL.h>

#include <string>

#include "platform/AudioDevice.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Window.h"

namespace Mellop::Platform {

WindowDriver::WindowDriver(Scene& scene, Window& window) : scene_(scene), window_(window) {
    scene_.drawing().SetGraphics(&window_.graphics());
}

WindowDriver::~WindowDriver() {
    scene_.drawing().SetGraphics(nullptr);
}

void WindowDriver::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool pointerDown = false;
    while (!quit_) {
        WindowEvents events = window_.PollEvents();
        // A quit signal closes the game as the window's close button does.
        if (events.quit || QuitSignals::Received() != 0) {
            break;
        }
        for (const bool focused : events.focusChanges) {
            OnFocusChanged.Raise(focused);
        }
        for (const std::string& key : events.keysPressed) {
            OnKeyPressed.Raise(key);
        }
        for (const float notches : events.wheel) {
            OnWheel.Raise(notches);
        }
        for (const PointerEvent& e : events.pointer) {
            pointerDown = e.kind != PointerEvent::Kind::Up;
            scene_.input().SetPointer(pointerDown, e.position);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (audio_ != nullptr) {
            audio_->Frame(seconds);
        }
        scene_.Frame(seconds);
        window_.graphics().Present();
        if (!presented_) {
            // The start-up benchmark waits for this line; SDL counts from its initialisation.
            presented_ = true;
            Log::Info("Window: first frame presented " + std::to_string(SDL_GetTicks64()) +
                      " ms after start");
        }
        // Where vsync does not pace the frames (some virtual displays), wait out the frame.
        const int fps = scene_.time().targetFrameRate();
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double budget = 1.0 / fps;
            if (spent < budget - 0.001) {
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            }
        }
    }
}

}  // namespace Mellop::Platform
