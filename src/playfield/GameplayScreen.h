#pragma once
// What the playfield reads of the screen controller (UiManager): whether the gameplay screen is the
// one in play (its `inGamePlay`), and the event raised each time the home screen is shown (its
// `OnHomeScreenShow`). The methods are named apart from those members so one class can hold both. The touch
// manager follows the finger only while in play; the catcher drops three mini catchables into its bowl
// whenever the home screen opens.
#include "platform/Event.h"

namespace Mellop::Core {

class GameplayScreen {
public:
    virtual ~GameplayScreen() = default;
    // True while the gameplay screen is shown and a round may be played on it.
    virtual bool IsInGamePlay() const = 0;
    // Raised each time the home screen is shown; the argument is the screen controller's own.
    virtual Platform::Event<bool>& HomeScreenShown() = 0;
};

}  // namespace Mellop::Core
