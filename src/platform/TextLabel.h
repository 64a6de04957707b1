#pragma once
// A UI text label: its text drawn in its element's rectangle, placed by its anchor, in the game's
// font at fontSize canvas units (the em height). Lines wrap at the rectangle's width, between words
// only: when a word is wider than the rectangle, or the lines are taller than it, the text is drawn
// smaller until it fits, down to MinFitShare of fontSize (a German word longer than the English
// one still reads whole). With wrap off a text longer than the rectangle runs over it, unless
// shrinkToFit is on: then it stays on one line and is drawn smaller until it fits. The string is
// rendered once and again only when it (or the size it is drawn at, beyond a small step) changes.
// With an outline width above 0 (canvas units) the same rendering is first drawn in the outline
// colour at eight points around the text, so that it reads over busy art; the outline fades with
// the text's alpha. Labels take no touches unless told to.
#include <array>
#include <optional>
#include <string>

#include "platform/Rect.h"
#include "platform/TextAnchor.h"
#include "platform/TextTexture.h"
#include "platform/UiGraphic.h"

namespace Mellop::Platform {

class FontLibrary;

class TextLabel : public UiGraphic {
public:
    static constexpr float kDefaultFontSize = 48.0f;
    // The smallest share of fontSize a wrapped text shrinks to, and the step of each try (the
    // text textures' own ladder of 1/8 octave, so every try renders at a size of its own).
    static constexpr float MinFitShare = 0.5f;
    static constexpr float FitStep = 0.917f;

    TextLabel() : UiGraphic(false) {}
    explicit TextLabel(std::string text, float size = kDefaultFontSize, Color color = Color::White())
        : UiGraphic(false), fontSize(size), text_(std::move(text)) {
        color_ = color;
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize = kDefaultFontSize;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    void DrawCanvas(const CanvasDrawContext& context) override;
    std::string_view shownText() const override { return text_; }
    // Where DrawCanvas puts the text: the bounds of its rendered string as placed on the view.
    std::optional<Rect> DrawnTextRect(const CanvasDrawContext& context) override;

    // How many times the string has been rendered (tests).
    int renders() const { return texture_.renders(); }
    // As last drawn: the font size in canvas units, and whether the text fitted its rectangle (no
    // word broken or wider than it, and the lines within its height unless there is one line).
    float drawnFontSize() const { return drawnFontSize_; }
    bool fitted() const { return fitted_; }

private:
    // The rendered string and its corners on the view (lower-left, lower-right, upper-right,
    // upper-left), as DrawCanvas draws it; none when it draws nothing.
    struct Placed {
        const Texture* texture = nullptr;
        std::array<Vector2, 4> corners;
    };
    std::optional<Placed> Place(const CanvasDrawContext& context);
    // The font size at which the wrapped text fits the box, measured again only when the text,
    // the font size, the box or the scale it is drawn at changes.
    float FittedFontSize(FontLibrary& fonts, const Rect& box, float pixelsPerUnit);
    // The outline's copies of the text drawn at `corners` (view pixels), before the text itself.
    void DrawOutline(const CanvasDrawContext& context, const Texture* t,
                     const std::array<Vector2, 4>& corners) const;

    std::string text_;
    TextTexture texture_;
    float drawnFontSize_ = 0.0f;
    bool fitted_ = true;
    struct FitKey {
        std::string text;
        float fontSize = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float pixelsPerUnit = 0.0f;
        int fontGeneration = -1;
        // Whether a fit for these would be this one; compares in place, so that a frame that
        // draws the same label again copies nothing.
        bool Matches(const std::string& t, float size, const Rect& box, float ppu, int generation) const {
            return fontSize == size && width == box.width && height == box.height && pixelsPerUnit == ppu &&
                   fontGeneration == generation && text == t;
        }
    };
    FitKey fitKey_;
    float fitSize_ = 0.0f;
    bool fitFits_ = true;
};

}  // namespace Mellop::Platform
