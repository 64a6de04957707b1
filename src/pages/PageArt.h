#pragma once
// Small builders the menu pages' layouts share: an element under a parent (not a screen group),
// a label, a picture, and the unlock sparkle's template. Canvas units; layouts are RectLayouts.
#include <functional>
#include <string>
#include <utility>

#include "core/ContentRef.h"
#include "platform/Color.h"
#include "platform/RectLayout.h"
#include "platform/Template.h"
#include "ui/ScreenParts.h"

namespace Mellop::Platform {
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class Haptics;
class UiScreen;
class SpriteSource;

class PageArt {
public:
    PageArt(SpriteSource& sprites, const AudioReferences* sounds, Haptics* haptics)
        : sprites_(sprites), parts_(sprites, sounds, haptics) {}

    using Build = std::function<void(Platform::GameObject&)>;

    Platform::RectTransform& Child(Platform::GameObject& parent, const std::string& name,
                                   const Platform::RectLayout& layout, const Build& build = {});
    // A label that takes no touches, centred in its rectangle.
    Platform::TextLabel& Label(Platform::GameObject& parent, const std::string& name,
                               const Platform::RectLayout& layout, const std::string& text, float fontSize,
                               Platform::Color color);
    // A picture that keeps its aspect and takes no touches.
    Platform::Image& Picture(Platform::GameObject& parent, const std::string& name,
                             const Platform::RectLayout& layout, const SpriteRef& art);
    // A button as the screens make them (art, an icon on the left or alone, a caption term, the
    // touch feel) under any parent; `caption` gets its caption's label when asked for.
    Platform::Image& Button(Platform::GameObject& parent, const std::string& name,
                            const Platform::RectLayout& layout, const SpriteRef& art, const SpriteRef& icon,
                            const std::string& captionTerm, std::function<void()> onClick,
                            Platform::TextLabel** caption = nullptr);
    // The buttons under a songs or themes page's selection, `y` canvas units from the screen's
    // middle: Choose alone while the item is owned (the group "<prefix>Unlocked"), the buy button
    // with the price and the advert button while it is for sale ("<prefix>Locked"). The advert
    // button says what a watched advert pays ("GET 500 COINS" for `advertCoins` 500).
    struct PurchaseButtons {
        Platform::GameObject* unlocked = nullptr;
        Platform::GameObject* locked = nullptr;
        Platform::TextLabel* price = nullptr;
        Platform::RectTransform* advert = nullptr;
        Platform::TextLabel* advertCaption = nullptr;
    };
    PurchaseButtons Purchase(ScreenParts& parts, UiScreen& screen, const std::string& prefix, float y,
                             std::function<void()> choose, std::function<void()> buy,
                             std::function<void()> advert, int advertCoins);
    // The same buttons built for a songs or a themes page and handed to it: Choose calls the page's
    // `choose`, the buy button its OnBuy, the advert button `advert`.
    template <typename Page>
    void Purchase(Page& page, ScreenParts& parts, UiScreen& screen, const std::string& prefix, float y,
                  void (Page::*choose)(), std::function<void()> advert, int advertCoins);
    // Stars thrown out of the middle of an element: the unlock effect of a song or a theme.
    Platform::Template UnlockSparkle(const std::string& name, float reach);

    SpriteSource& sprites() { return sprites_; }

private:
    SpriteSource& sprites_;
    ScreenParts parts_;  // the buttons are the screens' own
};

template <typename Page>
void PageArt::Purchase(Page& page, ScreenParts& parts, UiScreen& screen, const std::string& prefix, float y,
                       void (Page::*choose)(), std::function<void()> advert, int advertCoins) {
    Page* manager = &page;
    const PurchaseButtons buttons = Purchase(
        parts, screen, prefix, y, [manager, choose] { (manager->*choose)(); },
        [manager] { manager->OnBuy(); }, std::move(advert), advertCoins);
    page.unlockedButtons = buttons.unlocked;
    page.lockedButtons = buttons.locked;
    page.songPriceText = buttons.price;
    page.coinsForAdRect = buttons.advert;
}

}  // namespace Mellop::Core
