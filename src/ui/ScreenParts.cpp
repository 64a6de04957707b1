/*
 * Builds menu screens out of game objects: a hidden canvas first, then the pictures, labels,
 * shades and buttons that stand on it. Screen makes the canvas, Element places one child and files
 * it in a slide group, and Shade, Label, Picture and Button go through Element, adding their own
 * components in its build callback. Finish comes last, once the elements are in place. The
 * references returned point at components held by the new objects, so callers can adjust them
 * afterwards.
 */
#include "ui/ScreenParts.h"

#include "core/SpriteSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "ui/TouchButton.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

constexpr Vector2 Centre{0.5f, 0.5f};
// An icon fills this share of its button; a caption beside an icon leaves it this much room.
constexpr float IconShare = 0.62f;
constexpr float CaptionShare = 0.8f;
// A caption keeps this share of the button's height clear of the pill's rounded right end.
constexpr float CaptionEndShare = 0.25f;

}  // namespace

UiScreen& ScreenParts::Screen(GameObject& parent, const std::string& name, int sortingOrder,
                              UiScreen::TransitionType type, float offScreenAmount) {
    UiScreen* screen = nullptr;
    parent.CreateChild(name, [&](GameObject& o) {
        auto& canvas = o.AddComponent<Platform::Canvas>();
        canvas.sortingOrder = sortingOrder;
        // Off while the screen is being filled; Finish ends by hiding the screen too, so building
        // one never shows it.
        canvas.SetEnabled(false);
        screen = &o.AddComponent<UiScreen>();
        screen->myCanvas = &canvas;
        screen->myRect = &canvas.rectTransform();
        screen->transitionType = type;
        screen->offScreenAmount = offScreenAmount;
    });
    return *screen;
}

// Call it after the last element is added and moved: GameEnd, for one, shifts its start button to
// a new place before it calls this.
void ScreenParts::Finish(UiScreen& screen) {
    screen.SetPositions();
    screen.Hide();
}

// `at` is the offset of the element's centre from the screen's centre. The RectTransform is added
// before `build` runs, so a callback may use o.rectTransform(), as Shade does.
Platform::RectTransform& ScreenParts::Element(UiScreen& screen, const std::string& name, Group group,
                                              Vector2 at, Vector2 size, const Build& build) {
    Platform::RectTransform* rect = nullptr;
    screen.gameObject().CreateChild(name, [&](GameObject& o) {
        rect = &o.AddComponent<Platform::RectTransform>(RectLayout::Point(Centre, Centre, at, size));
        if (build) {
            build(o);
        }
    });
    UIElement element;
    element.rect = rect;
    // A Fixed element joins neither list, so it has no part in what the screen does with its two
    // groups.
    if (group == Group::One) {
        screen.group1.push_back(element);
    } else if (group == Group::Two) {
        screen.group2.push_back(element);
    }
    return *rect;
}

Platform::Image& ScreenParts::Shade(UiScreen& screen, const std::string& name, Platform::Color color) {
    Platform::Image* image = nullptr;
    Element(screen, name, Group::Fixed, {}, {}, [&](Platform::GameObject& o) {
        // Replaces the zero-sized point layout from Element, so the shade covers its parent
        // whatever the screen's shape.
        o.rectTransform()->SetLayout(RectLayout::Stretch());
        image = &o.AddComponent<Platform::Image>(Platform::Sprite{}, color);
    });
    return *image;
}

Platform::TextLabel& ScreenParts::Label(UiScreen& screen, const std::string& name, Group group, Vector2 at,
                                        Vector2 size, const std::string& term, float fontSize,
                                        Platform::Color color) {
    Platform::TextLabel* label = nullptr;
    Element(screen, name, group, at, size, [&](GameObject& o) {
        // The term is looked up once, while building. An empty term skips the lookup and leaves a
        // blank label for the caller to fill, as Home does with the game's name.
        label = &o.AddComponent<Platform::TextLabel>(
            term.empty() ? std::string() : Platform::Localization::Get(term), fontSize, color);
    });
    return *label;
}

void ScreenParts::Outline(Platform::TextLabel& label) {
    const Platform::Color ink = label.color();
    // Alpha is left out of the comparison, so a faded Paper label still gets an Ink outline. The
    // width comes from the font size at this moment: set the size first.
    const bool paperInk = ink.r == Paper.r && ink.g == Paper.g && ink.b == Paper.b;
    label.outlineColor = paperInk ? Ink : Paper;
    label.outlineWidth = label.fontSize * OutlineShare;
}

Platform::Image& ScreenParts::Picture(UiScreen& screen, const std::string& name, Group group, Vector2 at,
                                      Vector2 size, const SpriteRef& art) {
    Platform::Image* image = nullptr;
    Element(screen, name, group, at, size, [&](GameObject& o) {
        image = &o.AddComponent<Platform::Image>(sprites_.Get(art));
        image->preserveAspect = true;
        image->SetRaycastTarget(false);
    });
    return *image;
}

Platform::Image& ScreenParts::Button(UiScreen& screen, const std::string& name, Group group, Vector2 at,
                                     Vector2 size, const SpriteRef& art, const SpriteRef& icon,
                                     const std::string& caption, std::function<void()> onClick,
                                     const std::function<void(GameObject&, Platform::Image&)>& more) {
    Platform::Image* image = nullptr;
    Element(screen, name, group, at, size, [&](GameObject& o) {
        // The handler is moved out, which is sound only because Element runs its callback once.
        image = &DressButton(o, size, art, icon, caption, std::move(onClick), more);
    });
    return *image;
}

Platform::Image& ScreenParts::DressButton(GameObject& o, Vector2 size, const SpriteRef& art,
                                          const SpriteRef& icon, const std::string& captionTerm,
                                          std::function<void()> onClick,
                                          const std::function<void(GameObject&, Platform::Image&)>& more,
                                          Platform::TextLabel** caption) {
    auto& image = o.AddComponent<Platform::Image>(sprites_.Get(art));
    auto& feel = o.AddComponent<TouchButton>();
    feel.sounds = sounds_;
    feel.haptics = haptics_;
    auto& button = o.AddComponent<Platform::Button>();
    if (onClick) {
        button.OnClick.Add(std::move(onClick));
    }
    // Runs after the click handler is added and before the icon and caption exist, so `more` can't
    // reach those children.
    if (more) {
        more(o, image);
    }
    // A caller that passes `caption` gets a label even with an empty term, to fill in later.
    const bool words = !captionTerm.empty() || caption != nullptr;
    const bool both = !icon.empty() && words;
    if (!icon.empty()) {
        const float side = size.y * IconShare;
        // Beside words the icon's centre sits half a height in from the left end: on a 680 x 234
        // button, at x = -340 + 117 = -223, with a side of about 145. Alone, it is centred.
        const Vector2 place = both ? Vector2{-size.x * 0.5f + size.y * 0.5f, 0.0f} : Vector2{};
        o.CreateChild("Icon", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(RectLayout::Point(Centre, Centre, place, {side, side}));
            auto& picture = c.AddComponent<Platform::Image>(sprites_.Get(icon));
            picture.preserveAspect = true;
            picture.SetRaycastTarget(false);
        });
    }
    if (words) {
        // On that same 680 x 234 button the caption starts 187.2 from the left and stops 58.5
        // short of the right, leaving about 434 for the words. Without an icon it spans the whole
        // button.
        const float left = both ? size.y * CaptionShare : 0.0f;
        o.CreateChild("Caption", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(
                RectLayout::Stretch({left, 0.0f}, {both ? -size.y * CaptionEndShare : 0.0f, 0.0f}));
            auto& label = c.AddComponent<Platform::TextLabel>(
                captionTerm.empty() ? std::string() : Platform::Localization::Get(captionTerm), CaptionSize,
                Paper);
            label.shrinkToFit = true;
            if (caption != nullptr) {
                *caption = &label;
            }
        });
    }
    return image;
}

}  // namespace Mellop::Core
