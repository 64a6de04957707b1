/*
 * Holds the cover as built until `activated()` answers true, then lowers one shared opacity each
 * frame and scales each graphic's alpha with it.
 */
#include "app/SplashCover.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Time.h"
#include "platform/UiGraphic.h"

namespace Mellop::Core {

void SplashCover::Awake() {
    if (!activated) {
        throw std::logic_error("SplashCover needs to know when the switch is allowed");
    }
    // The graphics must be wired by now and stay the same afterwards: Update pairs `alphas_` with
    // `graphics` by index.
    for (const Platform::UiGraphic* g : graphics) {
        alphas_.push_back(g->color().a);
    }
}

void SplashCover::Update() {
    if (!activated() || opacity_ <= 0.0f) {
        return;
    }
    // From the switch on, a touch reaches the game under the fading cover.
    for (Platform::UiGraphic* g : graphics) {
        g->SetRaycastTarget(false);
    }
    opacity_ =
        fadeSeconds > 0.0f ? std::max(0.0f, opacity_ - time().unscaledDeltaTime() / fadeSeconds) : 0.0f;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Platform::Color c = graphics[i]->color();
        // Scaling the stored alpha, not the current one, keeps the fade linear: an own alpha of
        // 0.5 at opacity 0.75 gives 0.375.
        c.a = alphas_[i] * opacity_;
        graphics[i]->SetColor(c);
    }
}

void SplashCover::OnDestroy() {
    if (gone) {
        gone();
    }
}

}  // namespace Mellop::Core
