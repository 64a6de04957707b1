#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

// Pictures up to this many pixels a side are drawn turned as software triangles (larger ones are
// copied turned, which is faster for them).
constexpr int kSoftwareTriangleLimit = 512;
// The longest edge of a triangle handed to the software renderer, pixels.
constexpr float kSoftwareTrianglePiece = 128.0f;

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

}  // namespace

Graphics::Graphics(SDL_Renderer* renderer, SDL_Surface* surface, bool letterboxed)
    : renderer_(renderer),
      surface_(surface),
      sprites_(std::make_unique<SpriteTextureCache>(renderer, lifetime_)),
      letterboxed_(letterboxed) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateView();
}

Graphics::~Graphics() {
    // Textures belong to the renderer: the cache's go before it, and any others learn it is gone.
    sprites_.reset();
    lifetime_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int width, int height, OffscreenView view) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("Could not make an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("Could not make the off-screen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Graphics>(new Graphics(renderer, surface, view == OffscreenView::Letterboxed));
}

std::unique_ptr<Graphics> Graphics::CreateForWindow(SDL_Window* window, bool vsync) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (renderer == nullptr) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
    if (renderer == nullptr) {
        Log::Error(std::string("Could not make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        Log::Info(std::string("Renderer: ") + info.name);
    }
    return std::unique_ptr<Graphics>(new Graphics(renderer, nullptr, true));
}

void Graphics::UpdateView() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!letterboxed_) {
        view_ = {0, 0, w, h};
        return;
    }
    // The largest rectangle of the reference aspect that fits, centred.
    const double aspect = kReferenceResolution.x / kReferenceResolution.y;
    int vw = w;
    int vh = static_cast<int>(std::lround(w / aspect));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(h * aspect));
    }
    view_ = {(w - vw) / 2, (h - vh) / 2, std::max(1, vw), std::max(1, vh)};
}

Vector2 Graphics::OutputToView(Vector2 output) const {
    return {output.x - static_cast<float>(view_.x), static_cast<float>(view_.y + view_.height) - output.y};
}

Vector2 Graphics::outputPixels() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Graphics::BeginFrame(Color background) {
    drawCalls_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ClearClip();
    FillView(background);
}

void Graphics::FillView(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r{view_.x, view_.y, view_.width, view_.height};
    // An opaque fill replaces what is there: no blending needed (a third of a software frame).
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_RenderFillRect(renderer_, &r);
}

void Graphics::DrawTriangles(const Texture* texture, std::span<const Vertex2D> vertices,
                             std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        scratch_[i] = SDL_Vertex{SDL_FPoint{OutX(v.position.x), OutY(v.position.y)}, ToSdl(v.color),
                                 SDL_FPoint{v.uv.x, v.uv.y}};
    }
    if (software_) {
        // SDL 2.26's software triangles go wrong (reading outside the texture, even crashing) once
        // a triangle spans several hundred pixels; cut into pieces no longer than this they draw
        // true. The pieces share their edges exactly, so no seam shows.
        pieces_.clear();
        const std::size_t count = indices.empty() ? scratch_.size() : indices.size();
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            const auto at = [&](std::size_t k) { return scratch_[indices.empty() ? k : indices[k]]; };
            Split(at(i), at(i + 1), at(i + 2));
        }
        SDL_RenderGeometry(renderer_, texture != nullptr ? texture->sdl() : nullptr, pieces_.data(),
                           static_cast<int>(pieces_.size()), nullptr, 0);
        ++drawCalls_;
        return;
    }
    SDL_RenderGeometry(renderer_, texture != nullptr ? texture->sdl() : nullptr, scratch_.data(),
                       static_cast<int>(scratch_.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Graphics::Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::hypot(p.position.x - q.position.x, p.position.y - q.position.y);
    };
    if (std::max({length(a, b), length(b, c), length(c, a)}) <= kSoftwareTrianglePiece) {
        pieces_.insert(pieces_.end(), {a, b, c});
        return;
    }
    const auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        const auto channel = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        return SDL_Vertex{
            SDL_FPoint{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
            SDL_Color{channel(p.color.r, q.color.r), channel(p.color.g, q.color.g),
                      channel(p.color.b, q.color.b), channel(p.color.a, q.color.a)},
            SDL_FPoint{(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}};
    };
    const SDL_Vertex ab = mid(a, b);
    const SDL_Vertex bc = mid(b, c);
    const SDL_Vertex ca = mid(c, a);
    Split(a, ab, ca);
    Split(ab, b, bc);
    Split(ca, bc, c);
    Split(ab, bc, ca);
}

void Graphics::DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Color color, Rect uv) {
    // The quad on the output (y down): its centre, its picture's right and up edges.
    const Vector2 o0{OutX(corners[0].x), OutY(corners[0].y)};
    const Vector2 o1{OutX(corners[1].x), OutY(corners[1].y)};
    const Vector2 o2{OutX(corners[2].x), OutY(corners[2].y)};
    const Vector2 o3{OutX(corners[3].x), OutY(corners[3].y)};
    const Vector2 right = o1 - o0;
    const Vector2 up = o3 - o0;
    const float width = right.Length();
    const float height = up.Length();
    if (width < 1e-3f || height < 1e-3f) {
        return;
    }
    // A quad whose edges meet at right angles (any turn, scale or mirror, no shear) is a copy of a
    // rectangle turned about its centre. That goes through SDL's copy, which is exact at every
    // size; SDL 2.26's software triangles misread large textures (and may crash on them).
    const bool rectangular = std::fabs(right.x * up.x + right.y * up.y) <= 1e-3f * width * height;
    const double angle = std::atan2(right.y, right.x) * 180.0 / 3.14159265358979323846;
    // Turned by other than whole quarters, small pictures draw much faster as triangles, and the
    // software triangles are sound at such sizes.
    const double quarters = angle / 90.0;
    const bool squareOn = std::fabs(quarters - std::round(quarters)) < 1e-4;
    const bool small =
        texture == nullptr ||
        (texture->width() <= kSoftwareTriangleLimit && texture->height() <= kSoftwareTriangleLimit &&
         width <= kSoftwareTriangleLimit && height <= kSoftwareTriangleLimit);
    if (!rectangular || (!squareOn && (!software_ || small))) {
        const Vertex2D vertices[4] = {
            {corners[0], {uv.x, uv.y + uv.height}, color},
            {corners[1], {uv.x + uv.width, uv.y + uv.height}, color},
            {corners[2], {uv.x + uv.width, uv.y}, color},
            {corners[3], {uv.x, uv.y}, color},
        };
        static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        DrawTriangles(texture, vertices, kQuadIndices);
        return;
    }
    const Vector2 centre = (o0 + o2) * 0.5f;
    const SDL_FRect destination{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    const SDL_Color c = ToSdl(color);
    ++drawCalls_;
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (std::fabs(angle) < 1e-3) {
            SDL_RenderFillRectF(renderer_, &destination);
            return;
        }
        const Vertex2D vertices[4] = {{corners[0], {}, color},
                                      {corners[1], {}, color},
                                      {corners[2], {}, color},
                                      {corners[3], {}, color}};
        static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        --drawCalls_;
        DrawTriangles(nullptr, vertices, kQuadIndices);
        return;
    }
    // Turned by the angle, the picture's up points along (sin a, -cos a) on the output; the other
    // way round it is mirrored top to bottom. Negative uv sizes mirror it too.
    const float a = static_cast<float>(angle * 3.14159265358979323846 / 180.0);
    const bool mirrored = up.x * std::sin(a) - up.y * std::cos(a) < 0.0f;
    int flip = SDL_FLIP_NONE;
    if ((uv.height < 0.0f) != mirrored) {
        flip |= SDL_FLIP_VERTICAL;
    }
    if (uv.width < 0.0f) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    const float u0 = std::min(uv.x, uv.x + uv.width);
    const float v0 = std::min(uv.y, uv.y + uv.height);
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    SDL_Rect source{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                    static_cast<int>(std::lround(std::fabs(uv.width) * tw)),
                    static_cast<int>(std::lround(std::fabs(uv.height) * th))};
    source.w = std::max(1, std::min(source.w, texture->width() - source.x));
    source.h = std::max(1, std::min(source.h, texture->height() - source.y));
    SDL_SetTextureColorMod(texture->sdl(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture->sdl(), c.a);
    SDL_RenderCopyExF(renderer_, texture->sdl(), &source, &destination, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Graphics::SetClip(const Rect& viewRect) {
    const int x0 = static_cast<int>(std::floor(OutX(viewRect.x)));
    const int x1 = static_cast<int>(std::ceil(OutX(viewRect.x + viewRect.width)));
    const int y0 = static_cast<int>(std::floor(OutY(viewRect.y + viewRect.height)));
    const int y1 = static_cast<int>(std::ceil(OutY(viewRect.y)));
    // Never beyond the view: the bars around it stay black.
    const int left = std::max(x0, view_.x);
    const int top = std::max(y0, view_.y);
    const int right = std::min(x1, view_.x + view_.width);
    const int bottom = std::min(y1, view_.y + view_.height);
    const SDL_Rect r{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Graphics::ClearClip() {
    const SDL_Rect r{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Graphics::FinishFrame() {
    ClearClip();
    sprites_->EndFrame();
}

void Graphics::Present() {
    if (surface_ == nullptr) {
        SDL_RenderPresent(renderer_);
    }
}

RgbImage Graphics::ReadPixels() const {
    return Read(view_);
}

RgbImage Graphics::ReadOutputPixels() const {
    const Vector2 output = outputPixels();
    return Read({0, 0, static_cast<int>(output.x), static_cast<int>(output.y)});
}

RgbImage Graphics::Read(const PixelRect& area) const {
    RgbImage image;
    image.width = area.width;
    image.height = area.height;
    image.pixels.resize(static_cast<std::size_t>(area.width) * area.height * 3);
    const SDL_Rect r{area.x, area.y, area.width, area.height};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, image.pixels.data(), area.width * 3) !=
        0) {
        Log::Error(std::string("Could not read the drawn frame: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace Mellop::Platform
