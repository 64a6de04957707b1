#pragma once
// A vertical scroll view: its element is the viewport (children are clipped to it) and content is
// a child element that the finger drags up and down. The content never leaves the viewport's
// edges: its top stays at or above the viewport's top and its bottom at or below the viewport's
// bottom (a content shorter than the viewport stays at the top). Let go while moving, it glides
// on and slows down (decelerationRate is the share of speed left after a second). Runs on real
// time, so menus scroll while the game is paused.
//
// The viewport needs something that takes touches (an image, transparent if it must be); touches
// on the buttons of its list that turn into drags scroll it.
#include "platform/Component.h"

namespace Mellop::Platform {

class RectTransform;
struct PointerEventData;

class ScrollView : public Component {
public:
    static constexpr float kDefaultDecelerationRate = 0.135f;

    explicit ScrollView(RectTransform& content) : content(content) {}

    RectTransform& content;
    float decelerationRate = kDefaultDecelerationRate;
    bool inertia = true;

    // How far the content is scrolled from its top position, canvas units (0 at the top).
    float scrollOffset() const;
    float maxScrollOffset() const;
    // Clamped to [0, maxScrollOffset].
    void SetScrollOffset(float offset);
    void ScrollToTop() { SetScrollOffset(0.0f); }
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = 0.0f; }

    RectTransform& rectTransform() const { return *viewport_; }

    void Update() override;

protected:
    void OnAttached() override;

private:
    // The content's top and height in the viewport's space.
    void ContentSpan(float& top, float& height) const;
    void Dragged(const PointerEventData& e);

    RectTransform* viewport_ = nullptr;
    float velocity_ = 0.0f;  // canvas units per second, positive scrolling down the list
    bool dragging_ = false;
    bool movedThisFrame_ = false;
};

}  // namespace Mellop::Platform
