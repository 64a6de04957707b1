#pragma once
// A menu page as the screen controller drives it (the songs, themes and settings pages): it is
// made ready each time its screen is asked for, Back (Escape) leaves it by its own back button's
// way, and the desktop's arrow keys and mouse wheel move through it.
namespace Mellop::Core {

class MenuPage {
public:
    virtual ~MenuPage() = default;
    // The page's screen is asked for: show the page as it is now.
    virtual void Open() = 0;
    // Leave the page as its back (or close) button does.
    virtual void LeavePage() = 0;
    // The arrow keys: `steps` songs, themes or screenfuls on (negative: back). Default: nothing.
    virtual void Step(int /*steps*/) {}
    // The mouse wheel: `notches` away from the top (negative: towards it). Default: nothing.
    virtual void Scroll(float /*notches*/) {}
};

}  // namespace Mellop::Core
