#include "platform/WindowDriver.h"

#include <SDL.h>

#include <string>

#include "platform/AudioDevice.h"
#include "platform/FramePacer.h"
#include "platform/Gamepads.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Window.h"

namespace Mellop::Platform {
namespace {

constexpr double kMillisecond = 0.001;

// When an event SDL stamped at `stamp` (its milliseconds) happened, in the scene's
// realtimeSinceStartup, given SDL's milliseconds `ticks` at the moment the frame about to run ends
// (`frameEnd`) and the end of the frame before (`frameStart`). Timestamps are whole milliseconds,
// so an event polled for this frame may read as a little before it began: it is kept within it.
double EventTime(Uint32 stamp, Uint32 ticks, double frameStart, double frameEnd) {
    const Uint32 ageMs = ticks - stamp;  // unsigned: right across SDL's 49-day wrap
    const double at = frameEnd - static_cast<double>(ageMs) * kMillisecond;
    return at < frameStart ? frameStart : (at > frameEnd ? frameEnd : at);
}

}  // namespace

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
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint32 ticks = SDL_GetTicks();  // the clock of the events' timestamps
        const float seconds = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // The frame about to run ends now, on the scene's clock, where Time::BeginFrame puts it.
        const double frameStart = scene_.time().realtimeSinceStartup();
        const double frameEnd = frameStart + static_cast<double>(seconds);
        const auto at = [&](Uint32 stamp) { return EventTime(stamp, ticks, frameStart, frameEnd); };
        for (const bool focused : events.focusChanges) {
            OnFocusChanged.Raise(focused);
        }
        for (const KeyEvent& key : events.keys) {
            scene_.input().SetKey(key.name, key.down, at(key.timestamp));
        }
        if (pads_ != nullptr) {
            scene_.input().SetGamepad(pads_->Poll());
            scene_.input().SetGamepadName(pads_->name());
        }
        for (const float notches : events.wheel) {
            OnWheel.Raise(notches);
        }
        for (const PointerEvent& e : events.pointer) {
            pointerDown = e.kind != PointerEvent::Kind::Up;
            scene_.input().SetPointer(pointerDown, e.position, at(e.timestamp));
        }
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
        const double end = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        const double wait = pacer_.WaitAfter(end, scene_.time().targetFrameRate());
        if (wait >= 0.001) {
            // SDL sleeps whole milliseconds; the pacer's next deadline makes up what is cut off.
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
}

}  // namespace Mellop::Platform
