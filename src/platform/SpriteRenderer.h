#pragma once
// Draws a sprite in the world at its object's place, turned and scaled by the transform chain.
// The sprite's pivot sits on the object's position; its size in world units is its natural size
// over its pixels per unit (times size, when size is set). Colour tints it (white shows it as it
// is) and its alpha fades it. Higher sorting orders draw over lower ones.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Drawables.h"
#include "platform/Sprite.h"

namespace Mellop::Platform {

class SpriteRenderer : public Component, public WorldDrawable, public ColorTarget {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, int order = 0) : sprite(std::move(sprite)), sortingOrder(order) {}

    Sprite sprite;
    Color tint = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // World size to draw at instead of the sprite's own (0 on both: its own).
    Vector2 size{};

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
    // The sprite's size in world units before the transform's scale.
    Vector2 drawSize() const;

    int drawOrder() const override { return sortingOrder; }
    float drawDepth() const override;
    void DrawWorld(const WorldDrawContext& context) override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Mellop::Platform
