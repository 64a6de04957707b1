#pragma once
// Text in the world (round captions, phrases): drawn like a sprite at its object's place, turned
// and scaled by the transform chain. fontSize is the height of the font's em in world units;
// anchor says which point of the text sits on the object's position; with a wrap width above 0
// (world units) lines break to fit it. The string is rendered once and again only when it (or the
// size it is drawn at, beyond a small step) changes. With an outline width above 0 (local units) the
// same rendering is first drawn in the outline colour at eight points around the text, so that it
// reads on any backdrop; the outline fades with the text's alpha. With a fit width above 0 (world
// units, before the transform's scale) a text wider than it is drawn smaller until it fits.
#include <array>
#include <optional>
#include <string>

#include "platform/Affine2D.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Drawables.h"
#include "platform/TextAnchor.h"
#include "platform/TextTexture.h"

namespace Mellop::Platform {

class TextRenderer : public Component, public WorldDrawable, public ColorTarget {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string text, float fontSize = 0.5f)
        : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize = 0.5f;
    Color tint = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float wrapWidth = 0.0f;
    float fitWidth = 0.0f;
    int sortingOrder = 0;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }

    int drawOrder() const override { return sortingOrder; }
    float drawDepth() const override;
    void DrawWorld(const WorldDrawContext& context) override;
    std::string_view shownText() const override { return text; }
    // Where DrawWorld puts the text on the view, its outline included.
    std::optional<Rect> DrawnTextRect(const WorldDrawContext& context) override;
    std::optional<std::array<Vector2, 4>> DrawnTextCorners(const WorldDrawContext& context) override;

    void OnEnable() override;
    void OnDisable() override;

    // How many times the string has been rendered (tests).
    int renders() const { return texture_.renders(); }
    // The text's size as last drawn, in local units (zero before the first drawing).
    Vector2 drawnSize() const { return drawnSize_; }

private:
    // The rendered string, its rectangle in local units and the matrix to the world; none when
    // it draws nothing.
    struct Placed {
        const Texture* texture = nullptr;
        Rect local;
        Affine2D toWorld;
    };
    std::optional<Placed> Place(const WorldDrawContext& context);
    // The corners on the view of the local rectangle moved by `shift` local units.
    static std::array<Vector2, 4> Corners(const WorldDrawContext& context, const Placed& placed,
                                          Vector2 shift);

    TextTexture texture_;
    Vector2 drawnSize_{};
};

}  // namespace Mellop::Platform
