/*
 * Opens the SDL window with its graphics and turns SDL's event queue into the game's own lists of
 * pointer, key, wheel and focus events. Open either returns a complete window or undoes what it
 * started and gives a reason. PollEvents drains the queue through Handle, which merges mouse and
 * touch into one pointer: while one holds it, presses of the other are ignored. Positions pass
 * from window units or fractions to output pixels, then to the view, and are flipped to count from
 * the top. The graphics must be told of size changes for this mapping to hold.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

// Length of the icon's longer side.
constexpr int kIconPixels = 64;
// Of the screen's usable height, what the window may take when it opens.
constexpr float kScreenShare = 0.9f;

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
#if defined(__linux__)
    // Without either variable no desktop display can be reached; saying so before SDL tries keeps
    // the display libraries' own complaints off the terminal.
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to its off-screen driver, whose window nobody can see: that
    // counts as no display unless it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // If the variable names the driver in use, as with dummy for both, opening goes on; if it is
    // unset, the same driver is an error.
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        error = "no X11 or Wayland display is reachable";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    int width = options.width;
    int height = options.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Shrinks a window too tall for the screen and keeps its shape: 720 by 1280 on 800 usable
        // pixels becomes 405 by 720. The width is computed first because it needs the old height.
        // If the bounds cannot be read, the requested size stands.
        const int fit = static_cast<int>(usable.h * kScreenShare);
        if (height > fit) {
            width = static_cast<int>(std::lround(static_cast<double>(width) * fit / height));
            height = fit;
        }
    }
    // With high DPI allowed, the output can have more pixels than the window has units, which is
    // why FromWindowPoint scales mouse positions.
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Graphics> graphics = Graphics::CreateForWindow(window, options.vsync);
    if (graphics == nullptr) {
        // The error is copied before the clean-up calls, which could replace SDL's message.
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 90, 160);
    return std::unique_ptr<Window>(new Window(window, std::move(graphics)));
}

std::string Window::NoDisplayMessage(const std::string& program, const std::string& reason) {
    return program + ": no display could be opened (" + reason +
           "); it needs one: set DISPLAY, or run it on a virtual display such as Xvfb (xvfb-run " + program +
           ")";
}

Window::Window(SDL_Window* window, std::unique_ptr<Graphics> graphics)
    : window_(window), graphics_(std::move(graphics)) {
    // A touch screen must not also move the mouse, or every tap would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

Window::~Window() {
    // The graphics were made for this window, so they go first; left to the member's own
    // destruction, they would outlive it.
    graphics_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Empties the queue and returns what came in since the last call, with the order kept within each
// list but not between lists.
WindowEvents Window::PollEvents() {
    WindowEvents out;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, out);
    }
    return out;
}

// Mouse positions come in window units: in a window 400 wide with 800 output pixels, x 100 becomes
// 200 before the mapping to the view. A zero window size falls back to a factor of 1, avoiding a
// division by zero.
Vector2 Window::FromWindowPoint(float x, float y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vector2 output = graphics_->outputPixels();
    const float sx = ww > 0 ? output.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? output.y / static_cast<float>(wh) : 1.0f;
    return TopDown(graphics_->OutputToView({x * sx, y * sy}));
}

// Mirrors y within the view's height: at a height of 1000, 300 becomes 700.
Vector2 Window::TopDown(Vector2 view) const {
    return {view.x, graphics_->viewPixels().y - view.y};
}

// Adds at most one entry to the lists per event. The held mouse button and the primary finger are
// kept between calls, so a drag can run over many polls.
void Window::Handle(const SDL_Event& event, WindowEvents& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Done at once, so that pointer events later in the same poll are mapped with the
                // new size.
                graphics_->UpdateView();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.focusChanges.push_back(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // A minimised window is one the player has left, focus event or not.
                out.focusChanges.push_back(false);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed values; the sign is turned back so that one
            // direction means the same on every setting.
            const float notches =
                event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            if (notches != 0.0f) {
                out.wheel.push_back(notches);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key down yields one press; without this F11 would also keep toggling full
            // screen.
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!fullscreen_);
            }
            // F11 is passed on as a key too, after it has switched the mode.
            out.keys.push_back({SDL_GetKeyName(event.key.keysym.sym), true, event.key.timestamp});
            break;
        case SDL_KEYUP:
            out.keys.push_back({SDL_GetKeyName(event.key.keysym.sym), false, event.key.timestamp});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press is refused while a finger holds the pointer; since the button is then not
            // marked as held, its moves and release are dropped as well.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                primaryFinger_ < 0) {
                mouseHeld_ = true;
                out.pointer.push_back({PointerEvent::Kind::Down,
                                       FromWindowPoint(event.button.x, event.button.y),
                                       event.button.timestamp});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only during a press, so hovering produces no events.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseHeld_) {
                out.pointer.push_back({PointerEvent::Kind::Move,
                                       FromWindowPoint(event.motion.x, event.motion.y),
                                       event.motion.timestamp});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseHeld_) {
                mouseHeld_ = false;
                out.pointer.push_back({PointerEvent::Kind::Up,
                                       FromWindowPoint(event.button.x, event.button.y),
                                       event.button.timestamp});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& f = event.tfinger;
            // A finger takes the pointer only when neither another finger nor the mouse has it; -1
            // stands for no finger. One refused at its press stays ignored until it is lifted,
            // even if the pointer becomes free meanwhile.
            if (event.type == SDL_FINGERDOWN && primaryFinger_ < 0 && !mouseHeld_) {
                primaryFinger_ = static_cast<long long>(f.fingerId);
            } else if (static_cast<long long>(f.fingerId) != primaryFinger_) {
                break;  // only the first finger is the touch
            }
            // Finger coordinates are fractions of the window.
            const Vector2 output = graphics_->outputPixels();
            const Vector2 at = TopDown(graphics_->OutputToView({f.x * output.x, f.y * output.y}));
            const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                            : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                         : PointerEvent::Kind::Move;
            if (kind == PointerEvent::Kind::Up) {
                // Frees the pointer for the next press; the event itself is still sent below.
                primaryFinger_ = -1;
            }
            out.pointer.push_back({kind, at, f.timestamp});
            break;
        }
        default:
            break;
    }
}

// Full screen here is a borderless window laid over the display it is on, not a change of display
// mode. If that display cannot be found, the window and the flag stay as they were.
void Window::SetFullscreen(bool fullscreen) {
    // Also protects the saved window bounds: entering twice would overwrite them with the
    // full-screen ones.
    if (fullscreen == fullscreen_) {
        return;
    }
    if (fullscreen) {
        SDL_Rect display{0, 0, 0, 0};
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
            Log::Info(std::string("Could not change full screen: ") + SDL_GetError());
            return;
        }
        // Saved before anything is changed, as leaving full screen restores exactly these values.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = fullscreen;
    // Refreshes the view straight away instead of waiting for the size event to be polled.
    graphics_->UpdateView();
}

void Window::SetIcon(const Sprite& icon) {
    if (!icon.valid()) {
        return;
    }
    const Vector2 size = icon.pixelSize();
    // Scales the longer side to 64 and keeps the proportions: a 128 by 256 sprite is drawn at
    // 0.25, as 32 by 64.
    SDL_Surface* surface = icon.Rasterise(kIconPixels / std::max(size.x, size.y));
    if (surface == nullptr) {
        Log::Info("Could not draw the icon " + icon.name());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    // SDL keeps its own copy of the icon, so the surface can be freed here.
    SDL_FreeSurface(surface);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace Mellop::Platform
