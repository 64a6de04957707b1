#pragma once
// A UI image: a sprite stretched over its element's rectangle (or a plain colour without one),
// tinted by its colour, optionally filled only in part: horizontally, vertically or radially by
// fillAmount (0 to 1), from a chosen edge. It takes touches unless told not to.
#include "platform/Sprite.h"
#include "platform/UiGraphic.h"

namespace Mellop::Platform {

class Image : public UiGraphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() : UiGraphic(true) {}
    explicit Image(Sprite sprite, Color color = Color::White()) : UiGraphic(true), sprite(std::move(sprite)) {
        color_ = color;
    }

    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Radial fills turn clockwise from their origin unless this is false.
    bool fillClockwise = true;
    // Keeps the sprite's aspect inside the rectangle (centred) instead of stretching it.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    // Canvas units per sprite pixel where an element takes its sprite's own size: four, so a
    // sprite one world unit across (100 SVG units) is 400 reference pixels in the UI.
    static constexpr float kCanvasUnitsPerSpritePixel = 4.0f;

    // Gives the element the sprite's own size (kCanvasUnitsPerSpritePixel per sprite pixel).
    void SetNativeSize();
    // Puts the element's pivot where the sprite's is, so that the element's position places the
    // sprite by its pivot as a sprite renderer would.
    void MatchSpritePivot();

    void DrawCanvas(const CanvasDrawContext& context) override;
    // Its plate: the picture as drawn (fitted to its aspect if it keeps it), unless it is filled
    // only in part or fainter than PlateAlpha; opaque from OpaqueAlpha.
    static constexpr float PlateAlpha = 0.5f;
    static constexpr float OpaqueAlpha = 0.9f;
    std::optional<Rect> DrawnPlateRect(const CanvasDrawContext& context) const override;
    Rect InkRect(const Rect& local) const override;
    bool opaque() const override { return color_.a >= OpaqueAlpha && wholeFill(); }

private:
    bool wholeFill() const { return fillMethod == FillMethod::None || fillAmount_ >= 1.0f; }
    // The part of the element's rectangle the sprite covers (all of it unless it keeps its aspect).
    Rect Fitted(const Rect& r) const;

    float fillAmount_ = 1.0f;
};

}  // namespace Mellop::Platform
