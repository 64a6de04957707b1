/*
 * Keeps textures by sprite id and scale step. Get chooses the step, rasterises on a miss and
 * stamps the entry with the current frame; EndFrame evicts by those stamps and then advances the
 * frame, so it belongs after the frame's last draw. A pointer from Get holds until its entry is
 * evicted or the cache is cleared.
 */
#include "platform/SpriteTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Mellop::Platform {

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive,
                                       long long budgetBytes)
    : renderer_(renderer), rendererAlive_(std::move(rendererAlive)), budget_(budgetBytes) {}

int SpriteTextureCache::StepFor(float scale) {
    // A small tolerance keeps a scale that is a step exactly (up to float noise) on that step.
    return static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f));
}

float SpriteTextureCache::ScaleOfStep(int step) {
    return std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

const Texture* SpriteTextureCache::Get(const Sprite& sprite, Vector2 drawPixels) {
    if (!sprite.valid()) {
        return nullptr;
    }
    const Vector2 natural = sprite.pixelSize();
    int step = 0;
    if (sprite.isVector()) {
        // The more demanding axis decides: 100 x 50 drawn at 150 x 100 needs scale 2, not 1.5.
        const float scale =
            std::max(std::fabs(drawPixels.x) / natural.x, std::fabs(drawPixels.y) / natural.y);
        // Written as a negation so that NaN is refused too.
        if (!(scale > 0.0f) || !std::isfinite(scale)) {
            return nullptr;
        }
        const float largest = std::max(natural.x, natural.y);
        // Rounded down to keep the longer side within the limit: 1000 gives step 16, scale 4, so
        // 4000 pixels.
        const int maxStep =
            static_cast<int>(std::floor(std::log2(kMaxRasterSide / largest) * kStepsPerOctave));
        step = std::min(StepFor(scale), maxStep);
    }
    const Key key{sprite.id(), step};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* surface = sprite.Rasterise(ScaleOfStep(step));
        Entry entry;
        entry.texture = Texture::FromSurface(renderer_, surface, rendererAlive_);
        SDL_FreeSurface(surface);
        ++uploads_;
        bytes_ += entry.texture.bytes();
        // Stored even when the texture is invalid, so a failing sprite is not rasterised again on
        // each draw while its entry remains.
        it = entries_.emplace(key, std::move(entry)).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture.valid() ? &it->second.texture : nullptr;
}

void SpriteTextureCache::EndFrame() {
    if (bytes_ > budget_) {
        std::vector<std::pair<std::uint64_t, Key>> byAge;
        for (const auto& [key, entry] : entries_) {
            // Entries used in this frame are no candidates, so the cache may stay over budget when
            // one frame needs more than that.
            if (entry.lastFrame != frame_) {
                byAge.emplace_back(entry.lastFrame, key);
            }
        }
        std::sort(byAge.begin(), byAge.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [age, key] : byAge) {
            if (bytes_ <= budget_) {
                break;
            }
            auto it = entries_.find(key);
            bytes_ -= it->second.texture.bytes();
            entries_.erase(it);
        }
    }
    ++frame_;
}

void SpriteTextureCache::Clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace Mellop::Platform
