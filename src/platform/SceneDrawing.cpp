/*
 * Keeps the scene's registered cameras, world drawables and canvases as plain pointers and works
 * from them on demand. Draw and Layout walk the same sorted order, one to paint it and the other
 * to measure it, while HitTest walks the canvases backwards so that what is painted last is asked
 * first. Pointer input runs through PointerDown, PointerMove and PointerUp, which share press_
 * from the press to its release. Listeners may hide elements in the middle of that, and Forget
 * then clears the matching pointers in press_, so these are checked again after events are raised.
 */
#include "platform/SceneDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/CameraView.h"
#include "platform/Canvas.h"
#include "platform/ContentRoot.h"
#include "platform/Drawables.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace Mellop::Platform {
namespace {

bool ListensToPress(const RectTransform& r) {
    return r.OnPointerDown.Count() > 0 || r.OnPointerUp.Count() > 0 || r.OnPointerClick.Count() > 0;
}

bool ListensToDrag(const RectTransform& r) {
    return r.OnBeginDrag.Count() > 0 || r.OnDrag.Count() > 0 || r.OnEndDrag.Count() > 0;
}

// The walk starts at the element itself, so one that listens wins over its ancestors. A null start
// gives null.
template <typename Predicate>
RectTransform* NearestUp(RectTransform* from, Predicate listens) {
    for (RectTransform* r = from; r != nullptr; r = r->parentRect()) {
        if (listens(*r)) {
            return r;
        }
    }
    return nullptr;
}

// An element counts as within itself. A null element, such as a hit test that found nothing, is
// within nothing.
bool IsWithin(const RectTransform* element, const RectTransform* ancestor) {
    for (const RectTransform* r = element; r != nullptr; r = r->parentRect()) {
        if (r == ancestor) {
            return true;
        }
    }
    return false;
}

template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
    // Removes every entry equal to the pointer and keeps the others in order; an item that is not
    // listed changes nothing.
    std::erase(list, item);
}

// A quad's corners when its edges lean off the view's axes by more than a rounding's worth, else
// none: an upright quad is its rectangle.
std::optional<std::array<Vector2, 4>> Turned(const std::array<Vector2, 4>& corners) {
    constexpr float Lean = 0.01f;  // view pixels of run across a quad's edge
    const Vector2 bottom = corners[1] - corners[0];
    const Vector2 side = corners[3] - corners[0];
    // The second case accepts a quarter turn, whose edges still follow the axes. For example, a
    // bottom edge of (100, 0.005) with a side of (0, 20) is upright, while a bottom edge of (100,
    // 1) is turned.
    const bool upright = (std::abs(bottom.y) <= Lean && std::abs(side.x) <= Lean) ||
                         (std::abs(bottom.x) <= Lean && std::abs(side.y) <= Lean);
    return upright ? std::nullopt : std::optional(corners);
}

}  // namespace

SceneDrawing::SceneDrawing(Scene& scene) : scene_(scene) {
    // Read again at each frame start, so that a view that changed size reaches the input before
    // that frame uses it.
    scene_.OnFrameStart.Add([this] { scene_.input().SetScreenSize(viewPixels()); });
    scene_.OnDraw.Add([this] {
        if (drawEachFrame_) {
            Draw();
        }
    });
}

void SceneDrawing::SetGraphics(Graphics* graphics) {
    graphics_ = graphics;
    // Only fills in a missing font file: one that was set on the Graphics beforehand stays.
    if (graphics_ != nullptr && graphics_->fonts().fontFile().empty()) {
        graphics_->fonts().SetFontFile(ContentRoot::Resolve(FontLibrary::kDefaultFontPath));
    }
    // Applied at once, so input need not wait for the next frame start to match the new view.
    scene_.input().SetScreenSize(viewPixels());
}

Vector2 SceneDrawing::viewPixels() const {
    return graphics_ != nullptr ? graphics_->viewPixels() : Graphics::kReferenceResolution;
}

void SceneDrawing::AddCamera(Camera& camera) {
    // Order matters: mainCamera takes the front entry, so a later camera draws the world only once
    // those before it are removed.
    cameras_.push_back(&camera);
}
void SceneDrawing::RemoveCamera(Camera& camera) {
    EraseOne(cameras_, &camera);
}
void SceneDrawing::AddView(CameraView& view) {
    views_.push_back(&view);
}
void SceneDrawing::RemoveView(CameraView& view) {
    EraseOne(views_, &view);
}
void SceneDrawing::AddWorldDrawable(WorldDrawable& drawable) {
    world_.push_back(&drawable);
}
void SceneDrawing::RemoveWorldDrawable(WorldDrawable& drawable) {
    EraseOne(world_, &drawable);
}
void SceneDrawing::AddCanvas(Canvas& canvas) {
    canvases_.push_back(&canvas);
}
void SceneDrawing::RemoveCanvas(Canvas& canvas) {
    EraseOne(canvases_, &canvas);
}

void SceneDrawing::Draw() {
    if (graphics_ == nullptr) {
        return;
    }
    int drawn = 0;
    Camera* camera = mainCamera();
    // Without a camera the frame is still cleared, to black, and the canvases are still drawn over
    // it.
    graphics_->BeginFrame(camera != nullptr ? camera->backgroundColor : Color::Black());
    if (camera != nullptr) {
        const CameraProjection projection = camera->projection();
        SortWorld(sorted_);
        const WorldDrawContext context{*graphics_, projection};
        for (WorldDrawable* d : sorted_) {
            d->DrawWorld(context);
            ++drawn;
        }
    }
    // Sorts into a member rather than calling CanvasesInOrder, so the vector's storage is reused
    // from frame to frame. The ordering rule must stay the same as there, or hit tests would
    // disagree with the picture.
    sortedCanvases_.assign(canvases_.begin(), canvases_.end());
    std::stable_sort(sortedCanvases_.begin(), sortedCanvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : sortedCanvases_) {
        c->Draw(*graphics_);
        ++drawn;
    }
    // Drawn last to lie over the canvases, and left out of the count.
    focus_.Draw(*graphics_);
    graphics_->FinishFrame();
    drawnLastFrame_ = drawn;
}

void SceneDrawing::SortWorld(std::vector<WorldDrawable*>& sorted) const {
    sorted.assign(world_.begin(), world_.end());
    // Lower drawOrder is painted first; within one drawOrder the greater depth goes first, so
    // nearer things cover farther ones. With (order, depth) pairs (1, 9), (0, 2) and (0, 5), the
    // result is (0, 5), (0, 2), (1, 9). Full ties keep their registration order because the sort
    // is stable.
    std::stable_sort(sorted.begin(), sorted.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->drawOrder() != b->drawOrder()) {
            return a->drawOrder() < b->drawOrder();
        }
        return a->drawDepth() > b->drawDepth();
    });
}

DrawnLayout SceneDrawing::Layout() const {
    DrawnLayout out;
    if (graphics_ == nullptr) {
        return out;
    }
    const Vector2 view = viewPixels();
    const Rect viewRect{0.0f, 0.0f, view.x, view.y};
    // One running number across the world and the canvases, so that a text and a box can be
    // compared by which is drawn later. World texts take the first numbers.
    int order = 0;
    if (Camera* camera = mainCamera()) {
        const CameraProjection projection = camera->projection();
        const WorldDrawContext context{*graphics_, projection};
        // A local list, as this method is const and cannot fill the one Draw reuses.
        std::vector<WorldDrawable*> sorted;
        SortWorld(sorted);
        for (WorldDrawable* d : sorted) {
            const std::optional<std::array<Vector2, 4>> corners = d->DrawnTextCorners(context);
            const std::optional<Rect> drawn =
                corners ? std::optional<Rect>(Rect::Around(*corners)) : std::nullopt;
            const std::string_view words = d->shownText();
            // Empty or blank texts and those without area take no number. A value in drawn implies
            // one in corners, which the next line relies on.
            if (drawn && drawn->HasArea() && words.find_first_not_of(" \n\t") != std::string_view::npos) {
                out.texts.push_back({words, *drawn, order++, std::nullopt, Turned(*corners)});
            }
        }
    }
    for (Canvas* c : CanvasesInOrder()) {
        c->CollectLayout(*graphics_, out, order);
    }
    // Nothing shows of a text off the view or wholly under an opaque box drawn after it.
    std::erase_if(out.texts, [&](const DrawnText& t) {
        if (!t.viewRect.Intersect(viewRect).HasArea()) {
            return true;
        }
        // A single box has to hold the whole text: two boxes covering half each leave it in the
        // list. A text numbered 2 goes under an opaque box numbered 5, but stays over one numbered
        // 1.
        return std::any_of(out.boxes.begin(), out.boxes.end(), [&](const DrawnBox& b) {
            return b.opaque && b.order > t.order && b.viewRect.Holds(t.viewRect);
        });
    });
    return out;
}

RgbImage SceneDrawing::Capture() const {
    return graphics_ != nullptr ? graphics_->ReadPixels() : RgbImage{};
}

RgbImage SceneDrawing::CaptureOutput() const {
    return graphics_ != nullptr ? graphics_->ReadOutputPixels() : RgbImage{};
}

std::vector<Canvas*> SceneDrawing::CanvasesInOrder() const {
    std::vector<Canvas*> order(canvases_.begin(), canvases_.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return order;
}

std::vector<VisibleElement> SceneDrawing::VisibleElements() const {
    std::vector<VisibleElement> elements;
    for (Canvas* c : CanvasesInOrder()) {
        c->CollectVisible(elements);
    }
    return elements;
}

RectTransform* SceneDrawing::HitTest(Vector2 viewPoint) const {
    const std::vector<Canvas*> order = CanvasesInOrder();
    // From the last drawn canvas to the first; the first one that reports a hit ends the search,
    // so canvases beneath it are not asked.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (RectTransform* hit = (*it)->HitTest(viewPoint)) {
            return hit;
        }
    }
    return nullptr;
}

// The three pointers are cleared separately, since one element may fill several roles. The press
// itself stays active, so its movement is still followed until the release. Losing the drag target
// also ends the drag, so no end-of-drag event follows.
void SceneDrawing::Forget(RectTransform& element) {
    if (press_.target == &element) {
        press_.target = nullptr;
    }
    if (press_.dragTarget == &element) {
        press_.dragTarget = nullptr;
        press_.dragging = false;
    }
    if (press_.hit == &element) {
        press_.hit = nullptr;
    }
}

PointerEventData SceneDrawing::EventAt(Vector2 position, Vector2 delta, double time) const {
    // Takes the press position, hit and dragging flag from press_ as they are now, so it has to be
    // called before press_ is reset.
    return PointerEventData{position, press_.pressPosition, delta, press_.hit, press_.dragging, time};
}

void SceneDrawing::DeliverPointerEvents() {
    Input& input = scene_.input();
    for (const PointerTransition& t : input.transitions()) {
        const Vector2 at = input.WindowToScreen(t.position);
        if (t.down) {
            PointerDown(at, t.time);
        } else {
            PointerUp(at, t.time);
        }
    }
    // Transitions come first, so this movement belongs to the press that is still held after them.
    // Without an active press there is nothing to move.
    if (input.pointerDown() && press_.active) {
        PointerMove(input.WindowToScreen(input.pointerPosition()), input.latchedAt());
    }
}

RectTransform* SceneDrawing::PressTarget(RectTransform* hit) {
    return NearestUp(hit, ListensToPress);
}

// Leaves press_ untouched, so a pointer press in progress carries on and pressed() does not
// change.
void SceneDrawing::Click(RectTransform& element, double time) {
    RectTransform* target = PressTarget(&element);
    if (target == nullptr) {
        return;
    }
    const Vector2 at = target->LocalToView().Apply(target->rect().center());
    // The event names the element that was asked for as the hit, even when an ancestor receives
    // it.
    const PointerEventData data{at, at, {}, &element, false, time};
    target->OnPointerDown.Raise(data);
    target->OnPointerUp.Raise(data);
    // A listener of the press or the release may have hidden it: then it is not clicked.
    if (target->isActiveAndEnabled()) {
        target->OnPointerClick.Raise(data);
    }
}

void SceneDrawing::PointerDown(Vector2 position, double time) {
    focus_.SetShown(false);  // the pointer is in use: the keys' focus hides
    // A press that arrives before the last one was released replaces it, and the earlier target
    // gets no release.
    press_ = Press{};
    press_.active = true;
    press_.pressPosition = position;
    press_.lastPosition = position;
    press_.hit = HitTest(position);
    if (press_.hit == nullptr) {
        return;
    }
    // Marked for whatever was hit, even if neither it nor an ancestor listens.
    if (scene_.input().primaryTouch().inProgress) {
        scene_.input().MarkTouchStartedOverUi();
    }
    // Looked up separately, so a press on a button inside a draggable list goes to the button
    // while the drag goes to the list.
    press_.target = NearestUp(press_.hit, ListensToPress);
    press_.dragTarget = NearestUp(press_.hit, ListensToDrag);
    if (press_.target != nullptr) {
        // Raised last, once both targets are stored, so that a listener that hides one of them can
        // have it cleared through Forget.
        press_.target->OnPointerDown.Raise(EventAt(position, {}, time));
    }
}

void SceneDrawing::PointerMove(Vector2 position, double time) {
    const Vector2 delta = position - press_.lastPosition;
    if (delta == Vector2{}) {
        return;
    }
    // Updated even below the drag threshold, so the first drag event carries only the latest step,
    // not the whole way from the press.
    press_.lastPosition = position;
    if (press_.dragTarget == nullptr) {
        return;
    }
    if (!press_.dragging) {
        const Vector2 view = viewPixels();
        // The geometric mean of both axes' scales turns the threshold into view pixels. A view
        // twice the reference size both ways gives sqrt(2 * 2) = 2, so 24 pixels; twice as wide
        // only gives about 1.41, so about 17.
        const float scale = std::sqrt((view.x / Graphics::kReferenceResolution.x) *
                                      (view.y / Graphics::kReferenceResolution.y));
        if (Vector2::Distance(position, press_.pressPosition) < kDragThreshold * scale) {
            return;
        }
        // Set before the event is built, so the begin event already reports dragging. The same
        // movement then also raises OnDrag with the same delta.
        press_.dragging = true;
        press_.dragTarget->OnBeginDrag.Raise(EventAt(position, delta, time));
        if (press_.dragTarget == nullptr) {
            return;  // hidden by its own listener
        }
    }
    press_.dragTarget->OnDrag.Raise(EventAt(position, delta, time));
}

void SceneDrawing::PointerUp(Vector2 position, double time) {
    if (!press_.active) {
        return;
    }
    // Counts the last stretch up to the release, so a swipe that starts and ends within one frame
    // becomes a drag and not a click.
    PointerMove(position, time);
    // Copied and cleared before listeners run, so pressed() is already null for them. The event is
    // built from the copy, as EventAt would read the cleared state.
    const Press press = press_;
    press_ = Press{};
    const PointerEventData data{position, press.pressPosition, {}, press.hit, press.dragging, time};
    if (press.target != nullptr) {
        press.target->OnPointerUp.Raise(data);
        // A listener of the release may have hidden the element: then it is not clicked.
        if (!press.dragging && press.target->isActiveAndEnabled() &&
            IsWithin(HitTest(position), press.target)) {
            // The hit test runs after the release event, so an element that its listener has just
            // put on top prevents the click. A release over a child of the target still counts.
            press.target->OnPointerClick.Raise(data);
        }
    }
    // Comes after the release event and carries the same data, with dragging still true.
    if (press.dragging && press.dragTarget != nullptr) {
        press.dragTarget->OnEndDrag.Raise(data);
    }
}

}  // namespace Mellop::Platform
