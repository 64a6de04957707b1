#pragma once
// A UI layer drawn over the playfield: the root of a tree of UI elements, laid out on the
// 1080 x 1920 reference screen and scaled to the view. Enabled, it is drawn and takes touches;
// disabled (or hidden), neither. Canvases draw in order of sortingOrder (later ones on top, and
// among equals the one enabled later), and within a canvas children draw after their parents and
// later siblings over earlier ones.
//
// The canvas's own RectTransform (added with it when the object has none) is the whole screen in
// canvas units, centred on the origin.
#include <vector>

#include "platform/Affine2D.h"
#include "platform/Component.h"
#include "platform/DrawnLayout.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/VisibleElement.h"

namespace Mellop::Platform {

class Graphics;
class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder = 0;

    RectTransform& rectTransform() const { return *rect_; }
    // View pixels per canvas unit: the view's size against the reference resolution, matched
    // halfway between width and height (they agree on a 9:16 view).
    float scaleFactor() const;
    // The canvas in canvas units (the reference size on a 9:16 view).
    Vector2 canvasSize() const;
    // Canvas units (origin at the centre) to view pixels (origin lower-left).
    Affine2D CanvasToView() const;

    // Lays the whole tree out again (it is also laid out every time it is drawn).
    void Refresh();
    // Draws the tree.
    void Draw(Graphics& graphics);
    // The top-most element that takes touches at a view point, or null.
    RectTransform* HitTest(Vector2 viewPoint);
    // Appends the elements of the tree that show on the view, in drawing order (the last is on
    // top): active, not scaled to nothing, with a drawable that is drawn or none, and some of
    // their bounds on the view and inside their ancestors' clips.
    void CollectVisible(std::vector<VisibleElement>& out);
    // Appends the tree's texts and boxes as Draw would draw them now (see DrawnLayout), numbering
    // them in drawing order from `order` on.
    void CollectLayout(Graphics& graphics, DrawnLayout& out, int& order);

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace Mellop::Platform
