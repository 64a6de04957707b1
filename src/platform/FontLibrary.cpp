/*
 * Caches one open font per pixel size and owns them all until the file changes or the library is
 * destroyed. Pointers from At therefore die with SetFontFile, and the generation it raises tells
 * holders to fetch them again.
 */
#include "platform/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

constexpr int kMaxPixelSize = 1000;

bool EnsureTtf() {
    if (TTF_WasInit() > 0) {
        return true;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

FontLibrary::FontLibrary(std::filesystem::path fontFile) : file_(std::move(fontFile)) {}

FontLibrary::~FontLibrary() {
    for (auto& [size, font] : bySize_) {
        TTF_CloseFont(font);
    }
}

void FontLibrary::SetFontFile(std::filesystem::path fontFile) {
    for (auto& [size, font] : bySize_) {
        TTF_CloseFont(font);
    }
    bySize_.clear();
    file_ = std::move(fontFile);
    reportedFailure_ = false;
    ++generation_;
}

TTF_Font* FontLibrary::At(int pixelSize) {
    // Clamped before the lookup, so requests for 1000 and 5000 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = bySize_.find(pixelSize); it != bySize_.end()) {
        return it->second;
    }
    if (file_.empty() || !EnsureTtf()) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file_.string().c_str(), pixelSize);
    if (font == nullptr) {
        // A failed open is not cached: each later call tries again, and the flag only keeps the
        // log quiet.
        if (!reportedFailure_) {
            Log::Error("Could not open the font " + file_.string() + ": " + TTF_GetError());
            reportedFailure_ = true;
        }
        return nullptr;
    }
    bySize_.emplace(pixelSize, font);
    return font;
}

}  // namespace Mellop::Platform
