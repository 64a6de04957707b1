#pragma once
// The drawing side of one scene: its cameras and camera views, the world drawables the main
// camera draws, the canvases of the UI over them, the UI's pointer events, and the picture of the
// last frame.
//
// Drawing needs a Graphics (a window's or an off-screen one); without one the scene runs as
// before and nothing is drawn, but cameras still project on a view of the reference size so that
// headless games measure the same world. A frame is drawn in OnDraw: the main camera's background,
// the world drawables in order, then the canvases.
//
// Pointer events: right after the scene latches input, every press and release reported since
// the previous frame is delivered in order (a tap shorter than a frame still clicks), then the
// pointer's movement. A press goes to the top-most element that takes touches (the highest
// canvas first); drags begin once the pointer has moved kDragThreshold canvas units from where it
// went down.
#include <vector>

#include "platform/DrawnLayout.h"
#include "platform/PointerEventData.h"
#include "platform/RgbImage.h"
#include "platform/UiFocus.h"
#include "platform/Vector2.h"
#include "platform/VisibleElement.h"

namespace Mellop::Platform {

class Scene;
class Graphics;
class Camera;
class CameraView;
class Canvas;
class RectTransform;
class WorldDrawable;

class SceneDrawing {
public:
    static constexpr float kDragThreshold = 12.0f;  // canvas units (reference pixels)

    explicit SceneDrawing(Scene& scene);
    SceneDrawing(const SceneDrawing&) = delete;
    SceneDrawing& operator=(const SceneDrawing&) = delete;

    // Where frames are drawn from now on; null stops drawing. The Graphics must outlive its use.
    void SetGraphics(Graphics* graphics);
    Graphics* graphics() const { return graphics_; }
    // The view in pixels: the Graphics' view, or the reference resolution without one.
    Vector2 viewPixels() const;
    // Whether each frame's OnDraw draws (on by default). Off, the Graphics stays attached, so the
    // view keeps its size for layout, touch and cameras, but frames cost no drawing until DrawNow
    // (a scripted run draws only the frames it takes pictures of).
    void SetDrawEachFrame(bool draw) { drawEachFrame_ = draw; }
    // Draws the scene as the last frame left it, between frames; nothing without a Graphics.
    void DrawNow() { Draw(); }

    // The camera that draws the world: the first enabled camera.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    const std::vector<CameraView*>& views() const { return views_; }

    // The top-most element that takes touches at a view point (y up), or null.
    RectTransform* HitTest(Vector2 viewPoint) const;
    // The element a press is being held on, if any (the target of its pointer-up).
    RectTransform* pressed() const { return press_.target; }
    // The element that gets a press landing on `hit`: it or its nearest ancestor that listens to
    // presses; null when none does.
    static RectTransform* PressTarget(RectTransform* hit);
    // A tap on the element without the pointer (the focus's press): down, up and click to its
    // press target, at its centre, at `time` (seconds of realtimeSinceStartup).
    void Click(RectTransform& element, double time);
    // The keys' focus, whose ring is drawn over every canvas. A press of the pointer hides it.
    UiFocus& focus() { return focus_; }
    // The UI elements that show on the view, canvas by canvas in drawing order (the last on top);
    // see Canvas::CollectVisible.
    std::vector<VisibleElement> VisibleElements() const;
    // Where the texts and boxes of the frame are drawn (see DrawnLayout): the world's texts as
    // the main camera draws them, then the canvases'. Measured now, at the cost of laying every
    // text out; nothing without a Graphics.
    DrawnLayout Layout() const;

    // The frame drawn last as RGB (empty without a Graphics). Read it in an end-of-frame wait or
    // after the frame: that is when the picture is whole.
    RgbImage Capture() const;
    // The same with the bars around a letterboxed view: the whole picture, as a window shows it.
    RgbImage CaptureOutput() const;
    // How many world drawables and canvases the last frame drew.
    int drawnLastFrame() const { return drawnLastFrame_; }

    // Registration by the components themselves.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddView(CameraView& view);
    void RemoveView(CameraView& view);
    void AddWorldDrawable(WorldDrawable& drawable);
    void RemoveWorldDrawable(WorldDrawable& drawable);
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // An element that is hidden or destroyed gets no more events of the press in progress.
    void Forget(RectTransform& element);

    // Called by the scene right after input is latched.
    void DeliverPointerEvents();

private:
    struct Press {
        RectTransform* target = nullptr;      // gets down, up and click
        RectTransform* dragTarget = nullptr;  // gets the drags
        RectTransform* hit = nullptr;
        bool active = false;
        bool dragging = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

    void Draw();
    // The world drawables in the order the main camera draws them.
    void SortWorld(std::vector<WorldDrawable*>& sorted) const;
    // The enabled canvases by sorting order (among equals, the one enabled first first).
    std::vector<Canvas*> CanvasesInOrder() const;
    // `time`: when the pointer did it, seconds of realtimeSinceStartup.
    void PointerDown(Vector2 position, double time);
    void PointerMove(Vector2 position, double time);
    void PointerUp(Vector2 position, double time);
    PointerEventData EventAt(Vector2 position, Vector2 delta, double time) const;

    Scene& scene_;
    Graphics* graphics_ = nullptr;
    std::vector<Camera*> cameras_;
    std::vector<CameraView*> views_;
    std::vector<WorldDrawable*> world_;
    std::vector<WorldDrawable*> sorted_;  // reused every frame
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sortedCanvases_;
    Press press_;
    UiFocus focus_{*this};
    int drawnLastFrame_ = 0;
    bool drawEachFrame_ = true;
};

}  // namespace Mellop::Platform
