#pragma once
// The end screen's celebrations and offers and the present screen, as one of the screen
// controller's overlays: while one of them shows, the keys answer it and never reach the end
// screen underneath (a start pressed there would begin a round under the present, whose shade
// takes the finger, and Escape would go home with the overlay still on top). Return and Space
// press its main button (Continue, Take a look, the plain coins); Escape takes its way out where
// it shows one (Continue; No thanks on an offer that has it) and does nothing where it shows none
// (the present, the first songs offer).
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "ui/ScreenOverlay.h"

namespace Mellop::Core {

class ResultOverlays : public Platform::Component, public ScreenOverlay {
public:
    struct Panel {
        std::function<bool()> open;  // it shows
        std::function<void()> main;  // what its main button does
        // Its way out, as its button takes it; false when it shows none. None: it never has one.
        std::function<bool()> back;
    };

    // Wired when the results are built; the one added last shows over those before it.
    void Add(Panel panel);

    // ScreenOverlay: whether one shows, and the keys on the one on top. CloseOverlay takes its way
    // out, when it shows one.
    bool overlayOpen() const override { return Shown() != nullptr; }
    void CloseOverlay() override { Back(); }
    bool Back() override;
    bool MainButton() override;

private:
    const Panel* Shown() const;

    std::vector<Panel> panels_;
};

}  // namespace Mellop::Core
