#pragma once
// The game's desktop window: portrait, resizable, letterboxed to 9:16, F11 for full screen,
// titled "Mellop", drawn with vsync. It turns SDL's events into the game's pointer: the first
// finger on a touch screen, or the mouse with its left button held, is the touch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"

struct SDL_Window;
union SDL_Event;

namespace Mellop::Platform {

// A change of the primary pointer, in window pixels: the game's view, origin top-left, y down
// (as Input takes them), and when the system saw it (SDL's milliseconds since it started).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vector2 position;
    std::uint32_t timestamp = 0;
};

// A key going down or up (not the system's repeats): SDL's name of it ("Space", "Escape", "F12")
// and when the system saw it (SDL's milliseconds since it started).
struct KeyEvent {
    std::string name;
    bool down = true;
    std::uint32_t timestamp = 0;
};

// What happened since the last look at the window's events.
struct WindowEvents {
    bool quit = false;
    std::vector<PointerEvent> pointer;
    // The keys that went down and up, in order.
    std::vector<KeyEvent> keys;
    // The window gained (true) or lost (false) the keyboard focus, in order.
    std::vector<bool> focusChanges;
    // Mouse wheel notches turned, in order: positive away from the player (up the page).
    std::vector<float> wheel;
};

class Window {
public:
    static constexpr const char* kTitle = "Mellop";
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    struct Options {
        std::string title = kTitle;
        int width = kDefaultWidth;  // shrunk to fit the screen, keeping 9:16
        int height = kDefaultHeight;
        bool vsync = true;
    };

    // Opens the window, or gives null and the reason when no display can be opened.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    // The one line to print when Open failed: says that a display is needed and that a virtual
    // display such as Xvfb will do.
    static std::string NoDisplayMessage(const std::string& program, const std::string& reason);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Graphics& graphics() { return *graphics_; }
    // Handles every pending event (F11 toggles full screen here; a resize lays the view out again).
    WindowEvents PollEvents();
    // Full screen is a borderless window over the whole display the window is on, moved and sized
    // by the game itself: that needs no window manager (SDL's own full screen asks the window
    // manager, and without one the window keeps its size while the view is laid out for the
    // display, so only part of the picture shows), and window managers take a borderless window
    // the size of the display as full screen.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    // The window's icon; an empty sprite leaves it as it is.
    void SetIcon(const Sprite& icon);
    void SetTitle(const std::string& title);

private:
    Window(SDL_Window* window, std::unique_ptr<Graphics> graphics);
    void Handle(const SDL_Event& event, WindowEvents& out);
    Vector2 FromWindowPoint(float x, float y) const;
    Vector2 TopDown(Vector2 view) const;

    SDL_Window* window_;
    std::unique_ptr<Graphics> graphics_;
    bool fullscreen_ = false;
    // Where the window was before it went full screen, to go back to.
    struct Placement {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    Placement windowed_;
    bool mouseHeld_ = false;
    long long primaryFinger_ = -1;  // the finger that is the touch, or -1
};

}  // namespace Mellop::Platform
