#pragma once
// The pieces the screens are built of, in one look: a sliding screen (its own canvas, disabled
// until it is shown), an element placed on it and put in one of its two groups, a label, a
// picture, and a button (its art, an icon or a caption, the touch feel and the click's handler).
// Positions and sizes are canvas units from the screen's centre (1080 x 1920, y up); the off-screen
// places are set when the screen is finished (Finish).
#include <functional>
#include <string>

#include "core/ContentRef.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "ui/UiScreen.h"

namespace Mellop::Platform {
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class Haptics;
class SpriteSource;

class ScreenParts {
public:
    // Which way an element leaves: with group1 (+x or +y) or group2 (-x or -y); Fixed elements do
    // not move (a screen's background).
    enum class Group { One, Two, Fixed };

    static constexpr Platform::Color Ink = Platform::Color::FromBytes(74, 52, 96);
    static constexpr Platform::Color Paper = Platform::Color::FromBytes(255, 250, 236);
    static constexpr float TitleSize = 96.0f;
    static constexpr float CaptionSize = 60.0f;

    ScreenParts(SpriteSource& sprites, const AudioReferences* sounds, Haptics* haptics)
        : sprites_(sprites), sounds_(sounds), haptics_(haptics) {}

    // A screen on a child object of `parent`, drawn at `sortingOrder`.
    UiScreen& Screen(Platform::GameObject& parent, const std::string& name, int sortingOrder,
                     UiScreen::TransitionType type, float offScreenAmount);
    // The off-screen places from the on-screen ones: call once the screen's elements are in.
    static void Finish(UiScreen& screen);

    // Components join an element inside `build` (an object's components wake when its build ends).
    using Build = std::function<void(Platform::GameObject&)>;

    Platform::RectTransform& Element(UiScreen& screen, const std::string& name, Group group,
                                     Platform::Vector2 at, Platform::Vector2 size, const Build& build = {});
    Platform::TextLabel& Label(UiScreen& screen, const std::string& name, Group group, Platform::Vector2 at,
                               Platform::Vector2 size, const std::string& term, float fontSize,
                               Platform::Color color = Ink);
    Platform::Image& Picture(UiScreen& screen, const std::string& name, Group group, Platform::Vector2 at,
                             Platform::Vector2 size, const SpriteRef& art);
    // A full-screen backdrop of one colour that does not move and takes every touch under its
    // screen, behind what is added after it.
    Platform::Image& Shade(UiScreen& screen, const std::string& name, Platform::Color color);
    // A button of pill or round art with an icon (empty: none) and a caption term (empty: none);
    // its click runs `onClick` (none: the button's owner binds its own action); `more` adds the
    // button's own components, given its image.
    Platform::Image& Button(UiScreen& screen, const std::string& name, Group group, Platform::Vector2 at,
                            Platform::Vector2 size, const SpriteRef& art, const SpriteRef& icon,
                            const std::string& caption, std::function<void()> onClick,
                            const std::function<void(Platform::GameObject&, Platform::Image&)>& more = {});
    // Makes `o`, whose rectangle is `size`, a button as Button does, under any parent; `caption`,
    // when given, gets the caption's label (made then even without a term, for a text set later).
    Platform::Image& DressButton(
        Platform::GameObject& o, Platform::Vector2 size, const SpriteRef& art, const SpriteRef& icon,
        const std::string& captionTerm, std::function<void()> onClick,
        const std::function<void(Platform::GameObject&, Platform::Image&)>& more = {},
        Platform::TextLabel** caption = nullptr);

    // Words over a theme's art: gives `label` an outline of the other colour of the two (paper
    // round ink, ink round paper), OutlineShare of its font size wide, so that it reads over any art.
    static constexpr float OutlineShare = 0.07f;
    static void Outline(Platform::TextLabel& label);

    SpriteSource& sprites() { return sprites_; }

private:
    SpriteSource& sprites_;
    const AudioReferences* sounds_;
    Haptics* haptics_;
};

}  // namespace Mellop::Core
