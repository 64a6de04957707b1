#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

}  // namespace

Graphics::Graphics(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      sprites_(std::make_unique<SpriteTextureCache>(renderer, lifetime_)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateView();
}

Graphics::~Graphics() {
    // Textures belong to the renderer: the cache's go before it, and any others learn it is gone.
    sprites_.reset();
    lifetime_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int width, int height) {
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
    return std::unique_ptr<Graphics>(new Graphics(renderer, surface));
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
    return std::unique_ptr<Graphics>(new Graphics(renderer, nullptr));
}

void Graphics::UpdateView() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (surface_ != nullptr) {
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
    FillView(background);
}

void Graphics::FillView(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r{view_.x, view_.y, view_.width, view_.height};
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
    SDL_RenderGeometry(renderer_, texture != nullptr ? texture->sdl() : nullptr, scratch_.data(),
                       static_cast<int>(scratch_.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Graphics::DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Color color, Rect uv) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    // Texture rows run down the picture, so the lower corners take the bottom of the uv rectangle.
    const Vertex2D vertices[4] = {
        {corners[0], {uv.x, uv.y + uv.height}, color},
        {corners[1], {uv.x + uv.width, uv.y + uv.height}, color},
        {corners[2], {uv.x + uv.width, uv.y}, color},
        {corners[3], {uv.x, uv.y}, color},
    };
    // The software renderer takes two triangles that make an upright rectangle for a plain copy,
    // and then loses a quarter turn of the picture; drawn one triangle at a time it keeps it.
    const bool quarterTurned =
        std::fabs(corners[1].x - corners[0].x) < 0.5f && std::fabs(corners[3].y - corners[0].y) < 0.5f;
    if (quarterTurned) {
        DrawTriangles(texture, vertices, std::span<const int>(kQuadIndices, 3));
        DrawTriangles(texture, vertices, std::span<const int>(kQuadIndices + 3, 3));
        return;
    }
    DrawTriangles(texture, vertices, kQuadIndices);
}

void Graphics::SetClip(const Rect& viewRect) {
    const int x0 = static_cast<int>(std::floor(OutX(viewRect.x)));
    const int x1 = static_cast<int>(std::ceil(OutX(viewRect.x + viewRect.width)));
    const int y0 = static_cast<int>(std::floor(OutY(viewRect.y + viewRect.height)));
    const int y1 = static_cast<int>(std::ceil(OutY(viewRect.y)));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Graphics::ClearClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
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
    RgbImage image;
    image.width = view_.width;
    image.height = view_.height;
    image.pixels.resize(static_cast<std::size_t>(view_.width) * view_.height * 3);
    const SDL_Rect r{view_.x, view_.y, view_.width, view_.height};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, image.pixels.data(), view_.width * 3) !=
        0) {
        Log::Error(std::string("Could not read the drawn frame: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace Mellop::Platform
