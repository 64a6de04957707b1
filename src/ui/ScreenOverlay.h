#pragma once
// Something the game shows over the current screen that is not one of its screens (an advert, the
// leaderboard page): while one is open the screen controller's Back closes it and MainButton does
// nothing, so the keys never act on the screen underneath.
namespace Mellop::Core {

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual bool overlayOpen() const = 0;
    // Closes it as its close button does.
    virtual void CloseOverlay() = 0;
};

}  // namespace Mellop::Core
