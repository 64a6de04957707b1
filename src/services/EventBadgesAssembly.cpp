/*
 * Builds two event markers as children of buttons the home canvas already holds. Build finds each
 * button by name, hangs a stretched holder with a conditional component under it and a small badge
 * under that, then wires the component through the reference it gets back. The components do the
 * showing and hiding later, so the objects behind the pointers they are given have to outlive
 * them.
 */
#include "services/EventBadgesAssembly.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "core/PlayerProgress.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "services/EasterEventConditional.h"
#include "services/EventConditionalShow.h"
#include "services/MellopConfig.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

// At the top right of a round home button, over its rim.
constexpr Vector2 BadgePlace{70.0f, 70.0f};
constexpr Vector2 BadgeSize{110.0f, 110.0f};
constexpr float BadgeFont = 56.0f;
constexpr const char* DoubleMark = "x2";  // a sign, the same in every language

// Searches only the canvas's group2 and skips elements without a rect. A missing button throws
// instead of giving null, which lets Build dereference the result unchecked.
GameObject* HomeButton(const UiManager& ui, const std::string& name) {
    for (const UIElement& e : ui.homeCanvas->group2) {
        if (e.rect != nullptr && e.rect->gameObject().name() == name) {
            return &e.rect->gameObject();
        }
    }
    throw std::logic_error("Home has no " + name);
}

// A holder under the button with the badge as its child, which the holder's component shows or
// hides; `dress` gives the badge its look.
template <typename Conditional>
Conditional& Badge(GameObject& button, const std::string& name,
                   const std::function<void(GameObject&)>& dress) {
    // CreateChild has to run its callback before it returns, as the pointer set inside is
    // dereferenced at the end.
    Conditional* conditional = nullptr;
    button.CreateChild(name, [&](GameObject& holder) {
        holder.AddComponent<Platform::RectTransform>(RectLayout::Stretch());
        conditional = &holder.AddComponent<Conditional>();
        holder.CreateChild(name + "Mark", [&](GameObject& badge) {
            // Measured from the button's centre, the badge spans 70 - 55 = 15 to 70 + 55 = 125 on
            // both axes.
            badge.AddComponent<Platform::RectTransform>(
                RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, BadgePlace, BadgeSize));
            dress(badge);
            conditional->childObject = &badge;
        });
    });
    return *conditional;
}

}  // namespace

void EventBadgesAssembly::Build(const EventBadgesNeeds& needs) {
    SpriteSource& sprites = needs.sprites;
    auto& gift = Badge<EasterEventConditional>(
        *HomeButton(needs.screens, "themesButton"), "giftBadge", [&](GameObject& badge) {
            // Not a raycast target, so that a press on the badge still reaches the button it
            // covers.
            badge.AddComponent<Platform::Image>(sprites.Get("ui/present.svg")).SetRaycastTarget(false);
        });
    gift.eventID = SeasonalGiftEvent;
    gift.progress = needs.progress;
    gift.configManager = needs.remoteConfig;
    gift.screens = needs.gameplayScreen;
    // The pointer is copied out of `needs`, which is only a reference and may be gone by the time
    // this is called; null answers false.
    gift.receivedGift = [progress = needs.playerProgress] {
        return progress != nullptr && progress->ReceivedEasterGift();
    };
    auto& doubled = Badge<EventConditionalShow>(
        *HomeButton(needs.screens, "songsButton"), "doubleCoinsBadge", [&](GameObject& badge) {
            badge.AddComponent<Platform::Image>(sprites.Get("ui/button-round-yellow.svg"))
                .SetRaycastTarget(false);
            badge.CreateChild("Text", [&](GameObject& c) {
                c.AddComponent<Platform::RectTransform>(RectLayout::Stretch());
                c.AddComponent<Platform::TextLabel>(DoubleMark, BadgeFont, ScreenParts::Ink)
                    .SetRaycastTarget(false);
            });
        });
    doubled.eventID = DoubleRewardsEvent;
    doubled.configManager = needs.remoteConfig;
}

}  // namespace Mellop::Core
