#pragma once
// What the scene's drawing asks of the things it draws.
//
// World drawables (sprite and text renderers, particle effects) are drawn by the main camera in
// order of their sorting order (then farther z first, then the order they were enabled in).
// Canvas drawables (UI images, labels, particle effects under a UI element) are drawn by their
// canvas in the order of the UI tree. Colour targets are what authored animations fade.
#include <array>
#include <optional>
#include <string_view>

#include "platform/Affine2D.h"
#include "platform/CameraProjection.h"
#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

class Graphics;

struct WorldDrawContext {
    Graphics& graphics;
    const CameraProjection& camera;
    // A world point as a point of the view (pixels, y up).
    Vector2 ToView(Vector2 world) const { return camera.WorldToScreen(world).xy(); }
};

class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int drawOrder() const = 0;
    virtual float drawDepth() const = 0;  // world z: farther (larger) draws first among equals
    virtual void DrawWorld(const WorldDrawContext& context) = 0;
    // The words it shows (a text's), empty for anything else.
    virtual std::string_view shownText() const { return {}; }
    // The rectangle its words take on the view as it would draw them now (view pixels, y up), or
    // none when it draws no words. Measured on demand, for layout checks.
    virtual std::optional<Rect> DrawnTextRect(const WorldDrawContext&) { return std::nullopt; }
    // The corners of the quad its words are drawn on (view pixels, counter-clockwise from the
    // text's lower left), for words drawn turned; none when it draws no words.
    virtual std::optional<std::array<Vector2, 4>> DrawnTextCorners(const WorldDrawContext&) {
        return std::nullopt;
    }
};

struct CanvasDrawContext {
    Graphics& graphics;
    // Canvas units to view pixels for the element being drawn (its pivot is its local origin).
    Affine2D localToView;
    // The element's rectangle in its local space.
    Rect rect;
    // View pixels per canvas unit of the canvas (before the elements' own scales).
    float canvasScale = 1.0f;
};

class CanvasDrawable {
public:
    virtual ~CanvasDrawable() = default;
    virtual void DrawCanvas(const CanvasDrawContext& context) = 0;
    // Whether touches on it are taken (and so stop at it).
    virtual bool raycastTarget() const = 0;
    virtual bool drawEnabled() const = 0;
    // The words it shows (a label's text); empty for pictures.
    virtual std::string_view shownText() const { return {}; }
    // The rectangle its words take on the view as it would draw them now (view pixels, y up), or
    // none when it draws no words. Measured on demand, for layout checks.
    virtual std::optional<Rect> DrawnTextRect(const CanvasDrawContext&) { return std::nullopt; }
    // Where it draws a plate (a picture or colour such as words sit on) on the view, or none.
    virtual std::optional<Rect> DrawnPlateRect(const CanvasDrawContext&) const { return std::nullopt; }
    // Whether its plate hides what was drawn before it there (the words of a page under a panel).
    virtual bool opaque() const { return false; }
};

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
    void SetAlpha(float alpha) {
        Color c = color();
        c.a = alpha;
        SetColor(c);
    }
};

}  // namespace Mellop::Platform
