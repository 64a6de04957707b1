#pragma once
// The textures of sprites on one renderer.
//
// A vector sprite is rasterised at the size it is drawn at, rounded up to a step of a ladder of
// scales an eighth of an octave apart (about 9 %), so that a sprite that grows and shrinks in an
// animation reuses a few rasters instead of making one per frame, and a raster is never scaled
// down by more than that step. A change of window size moves draw sizes to other steps and so
// re-rasterises. PNG sprites have one texture each. Textures not used for a while are dropped
// once the cache holds more than its budget: 48 MB, six full-screen rasters at 1080 x 1920, where
// the home screen and a round hold under 4 MB at the window's size (a texture lives in the
// process's memory with a software GL, as under a virtual display).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

struct SDL_Renderer;

namespace Mellop::Platform {

class SpriteTextureCache {
public:
    static constexpr int kStepsPerOctave = 8;
    static constexpr int kMaxRasterSide = 4096;
    static constexpr long long kDefaultBudgetBytes = 48ll * 1024 * 1024;

    // rendererAlive: see Graphics::lifetime.
    SpriteTextureCache(SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive,
                       long long budgetBytes = kDefaultBudgetBytes);

    // The texture to draw a sprite with when it covers drawPixels (width, height) on screen;
    // null for an empty sprite, a zero size or a failed rasterisation.
    const Texture* Get(const Sprite& sprite, Vector2 drawPixels);
    // Ends a frame: drops the least recently used textures while over budget (never those used
    // in the frame that ends).
    void EndFrame();
    void Clear();

    // The ladder step whose scale is the smallest at or above the given scale.
    static int StepFor(float scale);
    static float ScaleOfStep(int step);

    int entries() const { return static_cast<int>(entries_.size()); }
    long long bytes() const { return bytes_; }
    // Rasterisations and decodes made so far (tests, the benchmark).
    long long uploads() const { return uploads_; }

private:
    struct Key {
        std::uint64_t sprite;
        int step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.sprite * 131 + k.step);
        }
    };
    struct Entry {
        Texture texture;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* renderer_;
    std::weak_ptr<const void> rendererAlive_;
    long long budget_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long long bytes_ = 0;
    long long uploads_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace Mellop::Platform
