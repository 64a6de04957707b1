/*
 * Finds the topmost open panel afresh on every key, so no open state is stored here.
 */
#include "results/ResultOverlays.h"

#include <utility>

namespace Mellop::Core {

void ResultOverlays::Add(Panel panel) {
    panels_.push_back(std::move(panel));
}

const ResultOverlays::Panel* ResultOverlays::Shown() const {
    for (auto panel = panels_.rbegin(); panel != panels_.rend(); ++panel) {
        if (panel->open()) {
            return &*panel;
        }
    }
    return nullptr;
}

bool ResultOverlays::Back() {
    const Panel* panel = Shown();
    // Calling an empty std::function throws, so a panel without `back` is tested first.
    return panel != nullptr && panel->back && panel->back();
}

bool ResultOverlays::MainButton() {
    const Panel* panel = Shown();
    if (panel == nullptr) {
        return false;
    }
    // Called without an empty check: every panel added must set `main`.
    panel->main();
    return true;
}

}  // namespace Mellop::Core
