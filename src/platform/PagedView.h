#pragma once
// A horizontal view of pages that snaps to whole pages (the themes page). Its element is the
// viewport (clipped); content is a child element whose active children are the pages, side by
// side, pageWidth apart (0: the viewport's width), page 0 showing when content sits where it was
// when the view was made. The finger drags the row; on release it glides to the nearest page, or
// to the next one in the swipe's direction after a quick flick, and reports the page it settles
// on. GoToPage moves it from code. Runs on real time.
#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {

class RectTransform;
struct PointerEventData;

class PagedView : public Component {
public:
    static constexpr float kDefaultSnapSpeed = 10.0f;    // per second: how fast the glide closes in
    static constexpr float kDefaultFlickSpeed = 800.0f;  // canvas units per second

    explicit PagedView(RectTransform& content) : content(content) {}

    RectTransform& content;
    float pageWidth = 0.0f;
    float snapSpeed = kDefaultSnapSpeed;
    float flickSpeed = kDefaultFlickSpeed;

    // Raised with the page number whenever the view comes to rest on a page.
    Event<int> OnPageSettled;

    // The page it shows or is gliding to.
    int currentPage() const { return page_; }
    int pageCount() const;
    // Moves to a page at once, or gliding. A page outside [0, pageCount) is a programming error
    // (ArgumentOutOfRangeError naming "page").
    void GoToPage(int page, bool animate = false);
    bool moving() const { return moving_; }
    bool dragging() const { return dragging_; }

    RectTransform& rectTransform() const { return *viewport_; }

    void Update() override;

protected:
    void OnAttached() override;

private:
    float width() const;
    float PageX(int page) const { return originX_ - page * width(); }
    void Settle();
    void Released();

    RectTransform* viewport_ = nullptr;
    float originX_ = 0.0f;
    int page_ = 0;
    int dragStartPage_ = 0;
    bool moving_ = false;
    bool dragging_ = false;
    bool movedThisFrame_ = false;
    float velocity_ = 0.0f;  // canvas units per second along x
};

}  // namespace Mellop::Platform
