#pragma once
// A picture held by one SDL renderer, ready to draw. Owns its SDL_Texture, unless the renderer
// went first: a renderer frees its textures when it is destroyed, so a texture that outlives it
// (held by a scene object, say) only lets go of it.
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Mellop::Platform {

class Texture {
public:
    Texture() = default;
    // Uploads a surface (straight alpha) to the renderer; an empty texture when that fails.
    // rendererAlive expires when the renderer is destroyed (see Graphics::lifetime).
    static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                               std::weak_ptr<const void> rendererAlive);

    bool valid() const { return texture_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Texture* sdl() const { return texture_.get(); }
    // Bytes of video memory it takes, for the caches' budgets.
    long long bytes() const { return static_cast<long long>(width_) * height_ * 4; }

private:
    struct Deleter {
        std::weak_ptr<const void> rendererAlive;
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Texture, Deleter> texture_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Mellop::Platform
