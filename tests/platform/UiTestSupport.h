#pragma once
// Small builders for UI trees in tests: a canvas and boxes with images at given layouts.
#include <string>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace Mellop::Platform::Testing {

inline Canvas& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0) {
    Canvas* canvas = nullptr;
    scene.Create(name, [&](GameObject& o) {
        canvas = &o.AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
    });
    return *canvas;
}

struct Box {
    RectTransform& rect;
    Image& image;
    GameObject& object() const { return rect.gameObject(); }
};

// A child element of parent with this layout and an image (taking touches unless told otherwise).
inline Box MakeBox(GameObject& parent, const std::string& name, const RectLayout& layout,
                   bool takesTouches = true, Color color = Color::White()) {
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    parent.CreateChild(name, [&](GameObject& o) {
        rect = &o.AddComponent<RectTransform>(layout);
        image = &o.AddComponent<Image>();
        image->SetColor(color);
        image->SetRaycastTarget(takesTouches);
    });
    return {*rect, *image};
}

// A box at the centre of its parent, of this size, moved by offset.
inline RectLayout Centered(Vector2 size, Vector2 offset = {}) {
    return RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
}

}  // namespace Mellop::Platform::Testing
