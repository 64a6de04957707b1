/*
 * Uploads a surface to an SDL renderer and later frees the texture, provided that renderer still
 * exists. The weak pointer given at upload travels inside the deleter, so each texture checks it
 * at its own release.
 */
#include "platform/Texture.h"

#include <SDL.h>

#include "platform/Log.h"

namespace Mellop::Platform {

void Texture::Deleter::operator()(SDL_Texture* t) const {
    if (!rendererAlive.expired()) {
        SDL_DestroyTexture(t);
    }
}

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                             std::weak_ptr<const void> rendererAlive) {
    Texture t;
    if (renderer == nullptr || surface == nullptr) {
        return t;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are drawn rotated and scaled; filtering keeps their edges smooth.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    t.texture_ = std::unique_ptr<SDL_Texture, Deleter>(texture, Deleter{std::move(rendererAlive)});
    // The size is copied from the surface, which is not freed here and remains the caller's.
    t.width_ = surface->w;
    t.height_ = surface->h;
    return t;
}

}  // namespace Mellop::Platform
