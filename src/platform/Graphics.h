#pragma once
// Draws the game's frames through one SDL renderer: a window's, or a software renderer on an
// off-screen surface (headless drawing, tests, screenshots, the benchmark).
//
// The game sees a view of its own aspect (9:16 portrait): coordinates handed to the drawing calls
// are pixels of that view with the origin at its lower-left corner and y up. In a window the view
// is the largest 9:16 rectangle that fits, centred, with black bars around it (letterboxing).
// Off screen the view is the whole surface, or letterboxed as in a window when asked for (a
// scripted run's pictures at any size show what a window of that size would).
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/FontLibrary.h"
#include "platform/Rect.h"
#include "platform/RgbImage.h"
#include "platform/SpriteTextureCache.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Window;

namespace Mellop::Platform {

// One corner of a drawn triangle: a point of the view, a texture coordinate (0..1, v down the
// picture) and a colour that tints the texture (or fills, without one).
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class Graphics {
public:
    // The reference resolution that the UI is laid out for, and so the aspect of the view.
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    // How an off-screen view lies on its surface.
    enum class OffscreenView { WholeSurface, Letterboxed };
    // A software renderer on a surface of this size. Needs no display.
    static std::unique_ptr<Graphics> CreateOffscreen(int width, int height,
                                                     OffscreenView view = OffscreenView::WholeSurface);
    // The renderer of a window, accelerated where possible, with vsync if asked; null (and one log
    // line) when no renderer can be made.
    static std::unique_ptr<Graphics> CreateForWindow(SDL_Window* window, bool vsync);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The game's view, in pixels.
    Vector2 viewPixels() const { return {static_cast<float>(view_.width), static_cast<float>(view_.height)}; }
    // Lays the view out again after the window changed size.
    void UpdateView();
    // A point of the renderer's output (pixels, y down from the top-left) as a point of the view.
    Vector2 OutputToView(Vector2 output) const;
    Vector2 outputPixels() const;

    // Starts a frame: the whole output black (the bars), the view in this colour.
    void BeginFrame(Color background);
    // Fills the whole view (a camera's background).
    void FillView(Color color);
    // Draws triangles (every three indices one), textured when a texture is given.
    void DrawTriangles(const Texture* texture, std::span<const Vertex2D> vertices,
                       std::span<const int> indices);
    // Draws a quad given its corners in the order lower-left, lower-right, upper-right, upper-left,
    // with the texture's sub-rectangle uv (x, y, width, height in 0..1, y down the picture).
    void DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Color color,
                  Rect uv = {0, 0, 1, 1});
    // Limits drawing to a rectangle of the view (scroll views), or back to the whole view; nothing
    // is ever drawn over the bars around the view.
    void SetClip(const Rect& viewRect);
    void ClearClip();
    // Ends the drawing of a frame (the texture cache lets go of what it no longer needs).
    void FinishFrame();
    // Shows the frame (windows); nothing off screen.
    void Present();
    // The drawn view as RGB, top row first.
    RgbImage ReadPixels() const;
    // The whole output as RGB, top row first: the view and the bars around it, as a window shows.
    RgbImage ReadOutputPixels() const;

    SpriteTextureCache& sprites() { return *sprites_; }
    FontLibrary& fonts() { return fonts_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Lives exactly as long as the renderer: textures hold it weakly to know whether they still
    // own their SDL texture.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    bool offscreen() const { return surface_ != nullptr; }
    // Triangle batches handed to SDL this frame (reset by BeginFrame).
    int drawCalls() const { return drawCalls_; }

private:
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Graphics(SDL_Renderer* renderer, SDL_Surface* surface, bool letterboxed);
    RgbImage Read(const PixelRect& r) const;
    // From view pixels (y up) to output pixels (y down).
    float OutX(float x) const { return static_cast<float>(view_.x) + x; }
    float OutY(float y) const { return static_cast<float>(view_.y + view_.height) - y; }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off screen only; owned
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
    PixelRect view_;
    std::unique_ptr<SpriteTextureCache> sprites_;
    FontLibrary fonts_;
    // Cuts a triangle (output pixels) into pieces the software renderer draws true.
    void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

    std::vector<SDL_Vertex> scratch_;  // reused by every draw, so drawing does not allocate
    std::vector<SDL_Vertex> pieces_;
    int drawCalls_ = 0;
    bool software_ = false;
    bool letterboxed_ = true;  // false: the view is the whole off-screen surface
};

}  // namespace Mellop::Platform
