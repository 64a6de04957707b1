#pragma once
// Something the game shows over the current screen that is not one of its screens (an end
// screen's celebration or offer, the present, an advert, the leaderboard page): while one is open
// the screen controller's Back and MainButton go to it, so the keys never act on the screen
// underneath. Unless it says otherwise, Back closes it and MainButton does nothing.
namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual bool overlayOpen() const = 0;
    // Closes it as its close button does.
    virtual void CloseOverlay() = 0;
    // Back (Escape) while it is open; false when it did nothing (it offers no way out there).
    virtual bool Back() {
        CloseOverlay();
        return true;
    }
    // MainButton (Return, Space) while it is open: its own main button; false when it has none.
    virtual bool MainButton() { return false; }
    // The element MainButton stands for, where the keys' focus starts; none: the first in reading
    // order.
    virtual Platform::RectTransform* mainButtonElement() const { return nullptr; }
};

}  // namespace Mellop::Core
