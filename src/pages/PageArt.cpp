/*
 * Creates the objects, labels, pictures and buttons the menu pages are made of. Child is the base:
 * it makes an object with its rectangle, then lets a callback add the rest, and Label, Picture and
 * Button each pass it a callback that hands back the component they added. Purchase combines
 * buttons into an owned and a for-sale group. UnlockSparkle differs in that it returns a template,
 * whose stars are created when the template is used and not when the method is called.
 */
#include "pages/PageArt.h"

#include "core/SpriteSource.h"
#include "pages/UnlockSparkle.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "services/AdForCoinsText.h"
#include "ui/ScreenParts.h"

namespace Mellop::Core {
namespace {

constexpr const char* SparkleArt = "ui/star-full.svg";
constexpr int SparkleCount = 12;
constexpr float SparkleSize = 70.0f;
// The purchase buttons: the main one left of the middle, the advert button beside it, wide enough
// for its icon and what it pays in two or three lines ("500 MÜNZEN HOLEN").
constexpr float MainButtonX = -225.0f;
// The main button spans -435 to -15 and the advert button 5 to 435, leaving a gap of 20. Changing
// a width or a centre means checking the other button too.
constexpr Platform::Vector2 MainButtonSize{420.0f, 190.0f};
constexpr float AdButtonX = 220.0f;
constexpr Platform::Vector2 AdButtonSize{430.0f, 190.0f};
constexpr float AdCaptionSize = 42.0f;
constexpr const char* ChooseTerm = "Choose";

// Anchor and pivot are both the middle, so position is the offset of the element's centre from its
// parent's centre.
Platform::RectLayout Centred(Platform::Vector2 position, Platform::Vector2 size) {
    return Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

}  // namespace

// The rectangle is added before `build` runs, so the callback can count on it. CreateChild must
// call its builder before returning, since the reference returned here is set inside it.
Platform::RectTransform& PageArt::Child(Platform::GameObject& parent, const std::string& name,
                                        const Platform::RectLayout& layout, const Build& build) {
    Platform::RectTransform* rect = nullptr;
    parent.CreateChild(name, [&](Platform::GameObject& o) {
        rect = &o.AddComponent<Platform::RectTransform>(layout);
        // An empty std::function throws when called, and `build` is empty by default.
        if (build) {
            build(o);
        }
    });
    return *rect;
}

Platform::TextLabel& PageArt::Label(Platform::GameObject& parent, const std::string& name,
                                    const Platform::RectLayout& layout, const std::string& text,
                                    float fontSize, Platform::Color color) {
    Platform::TextLabel* label = nullptr;
    Child(parent, name, layout, [&](Platform::GameObject& o) {
        label = &o.AddComponent<Platform::TextLabel>(text, fontSize, color);
        // Without this a label lying over a button could take the touch meant for it.
        label->SetRaycastTarget(false);
    });
    return *label;
}

Platform::Image& PageArt::Picture(Platform::GameObject& parent, const std::string& name,
                                  const Platform::RectLayout& layout, const SpriteRef& art) {
    Platform::Image* image = nullptr;
    Child(parent, name, layout, [&](Platform::GameObject& o) {
        image = &o.AddComponent<Platform::Image>(sprites_.Get(art));
        image->preserveAspect = true;
        image->SetRaycastTarget(false);
    });
    return *image;
}

Platform::Image& PageArt::Button(Platform::GameObject& parent, const std::string& name,
                                 const Platform::RectLayout& layout, const SpriteRef& art,
                                 const SpriteRef& icon, const std::string& captionTerm,
                                 std::function<void()> onClick, Platform::TextLabel** caption) {
    Platform::Image* image = nullptr;
    // The click handler is moved out inside this callback, so the callback may run only once. The
    // size is passed separately because DressButton takes it as an argument of its own.
    Child(parent, name, layout, [&](Platform::GameObject& o) {
        image =
            &parts_.DressButton(o, layout.sizeDelta, art, icon, captionTerm, std::move(onClick), {}, caption);
    });
    return *image;
}

// Both groups are built and neither is hidden here; the caller gets both objects and switches
// between them. Each std::function is moved into its button, so every button owns its action.
PageArt::PurchaseButtons PageArt::Purchase(ScreenParts& parts, UiScreen& screen, const std::string& prefix,
                                           float y, std::function<void()> choose, std::function<void()> buy,
                                           std::function<void()> advert, int advertCoins) {
    PurchaseButtons made;
    made.unlocked =
        &parts
             .Element(screen, prefix + "Unlocked", ScreenParts::Group::Two, {}, {},
                      [&](Platform::GameObject& group) {
                          Button(group, prefix + "ChooseButton", Centred({MainButtonX, y}, MainButtonSize),
                                 "ui/button-pill-green.svg", "ui/icon-check.svg", ChooseTerm,
                                 std::move(choose));
                      })
             .gameObject();
    // The price label has an empty caption term and is handed back through `made`, for the page to
    // write the price into.
    made.locked =
        &parts
             .Element(screen, prefix + "Locked", ScreenParts::Group::Two, {}, {},
                      [&](Platform::GameObject& group) {
                          Button(group, prefix + "BuyButton", Centred({MainButtonX, y}, MainButtonSize),
                                 "ui/button-pill-yellow.svg", "art/catchable/coin.svg", "", std::move(buy),
                                 &made.price);
                          // The object behind the button is needed twice: for its rectangle, which
                          // goes back to the page, and to carry the component that words the
                          // caption.
                          Platform::GameObject& ad =
                              Button(group, prefix + "AdButton", Centred({AdButtonX, y}, AdButtonSize),
                                     "ui/button-pill-pink.svg", "ui/icon-video.svg", "", std::move(advert),
                                     &made.advertCaption)
                                  .gameObject();
                          made.advert = ad.rectTransform();
                          // The caption wraps between words rather than shrinking to one line.
                          made.advertCaption->shrinkToFit = false;
                          // With shrinking off the size is no longer fitted to the button, so it
                          // is set to a fixed 42 that leaves room for several lines.
                          made.advertCaption->fontSize = AdCaptionSize;
                          auto& pays = ad.AddComponent<AdForCoinsText>();
                          pays.buttonText = made.advertCaption;
                          pays.coinsForAd = advertCoins;
                      })
             .gameObject();
    return made;
}

// The sprite is fetched once and captured by value with `reach`. The template holds no reference
// to this PageArt and can be used after it is gone.
Platform::Template PageArt::UnlockSparkle(const std::string& name, float reach) {
    const Platform::Sprite star = sprites_.Get(SparkleArt);
    return Platform::Template(name, [star, reach](Platform::GameObject& o) {
        o.AddComponent<Platform::RectTransform>(
            Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f}));
        // The Core:: prefix is required: inside this class the plain name UnlockSparkle finds the
        // method and not the type.
        auto& sparkle = o.AddComponent<Core::UnlockSparkle>();
        sparkle.reach = reach;
        // The rectangle and the image of a star are added in the same pass, so stars[i] and
        // images[i] belong to the same object. All twelve start on top of each other in the
        // middle.
        for (int i = 0; i < SparkleCount; ++i) {
            o.CreateChild("star" + std::to_string(i), [&](Platform::GameObject& c) {
                sparkle.stars.push_back(&c.AddComponent<Platform::RectTransform>(
                    Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {SparkleSize, SparkleSize})));
                auto& image = c.AddComponent<Platform::Image>(star);
                image.preserveAspect = true;
                image.SetRaycastTarget(false);
                sparkle.images.push_back(&image);
            });
        }
    });
}

}  // namespace Mellop::Core
