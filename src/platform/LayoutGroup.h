#pragma once
// Lines up the active child elements of its element one after another, top to bottom (Vertical)
// or left to right (Horizontal), each keeping its size, with spacing between them and padding
// inside the edges; across the line they sit at the start, the centre or the end. With
// fitContent the element's own length along the line becomes what the children need (a scroll
// view's content grows with its list).
//
// Rebuilt on demand: MarkDirty asks for a rebuild in the frame's late work; Rebuild does it now.
#include "platform/Component.h"

namespace Mellop::Platform {

class RectTransform;

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Alignment { Start, Center, End };  // Start is the left (vertical lines) or top
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    explicit LayoutGroup(Axis axis) : axis(axis) {}

    Axis axis;
    float spacing = 0.0f;
    Padding padding;
    Alignment childAlignment = Alignment::Center;
    bool fitContent = false;

    void MarkDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    void Rebuild();

    RectTransform& rectTransform() const { return *rect_; }

    void LateUpdate() override;

protected:
    void OnAttached() override;

private:
    RectTransform* rect_ = nullptr;
    bool dirty_ = true;
};

}  // namespace Mellop::Platform
