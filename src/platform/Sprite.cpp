#include "platform/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>

#include "platform/Log.h"

namespace Mellop::Platform {

// The vector flag tells which of svg and bitmap is filled. The bitmap is freed with the last
// handle that shares the Source.
struct Sprite::Source {
    std::string name;
    std::uint64_t id = 0;
    bool vector = false;
    std::string svg;                                                                        // vector sprites
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> bitmap{nullptr, SDL_FreeSurface};  // PNG sprites
    Vector2 size;
};

namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    // Incrementing first makes 1 the lowest id, which leaves 0 to mean an empty sprite in
    // Sprite::id().
    return ++next;
}

// The viewBox of an SVG's root element (x, y, width, height); nullopt without one, or when it is
// broken or empty.
std::optional<std::array<float, 4>> ViewBoxOf(const std::string& svg) {
    static const std::regex kViewBox(R"(<svg[^>]*\sviewBox\s*=\s*["']([^"']*)["'])");
    std::smatch match;
    if (!std::regex_search(svg, match, kViewBox)) {
        return std::nullopt;
    }
    std::string numbers = match[1].str();
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    std::array<float, 4> box{};
    if (!(in >> box[0] >> box[1] >> box[2] >> box[3]) || box[2] <= 0 || box[3] <= 0) {
        return std::nullopt;
    }
    return box;
}

// The pivot of an SVG sprite is the origin of its drawing: where (0, 0) lies in its viewBox, as
// fractions of the box from its lower-left corner (SVG y runs down). Without a viewBox: the centre.
Vector2 PivotOf(const std::string& svg) {
    const std::optional<std::array<float, 4>> box = ViewBoxOf(svg);
    if (!box) {
        return {0.5f, 0.5f};
    }
    const auto [x, y, w, h] = *box;
    return {-x / w, (y + h) / h};
}

// The natural size of an SVG, as the rasteriser sees it, read from its root element alone: its
// width and height (pixels, or the absolute units at 96 per inch), else its viewBox's. nullopt
// when neither says (relative units, no viewBox).
std::optional<Vector2> NaturalSizeOf(const std::string& svg) {
    std::smatch root;
    static const std::regex kRoot(R"(<svg\b[^>]*>)");
    if (!std::regex_search(svg, root, kRoot)) {
        return std::nullopt;
    }
    const std::string element = root.str();
    // Made once: a sprite first loads in play (a catchable's first bounce), where building the
    // pattern again for every sprite cost more than the rest of the frame.
    const auto lengthPattern = [](const char* name) {
        return std::regex(std::string(R"(\s)") + name +
                          R"(\s*=\s*["']\s*([0-9.eE+-]+)\s*(px|pt|pc|mm|cm|in)?\s*["'])");
    };
    static const std::regex kWidth = lengthPattern("width");
    static const std::regex kHeight = lengthPattern("height");
    const auto length = [&element](const std::regex& pattern) -> std::optional<float> {
        std::smatch match;
        if (!std::regex_search(element, match, pattern)) {
            return std::nullopt;
        }
        const std::string unit = match[2].str();
        const float perUnit = unit == "pt"   ? 96.0f / 72
                              : unit == "pc" ? 16.0f
                              : unit == "mm" ? 96.0f / 25.4f
                              : unit == "cm" ? 96.0f / 2.54f
                              : unit == "in" ? 96.0f
                                             : 1.0f;
        return std::strtof(match[1].str().c_str(), nullptr) * perUnit;
    };
    const std::optional<float> width = length(kWidth);
    const std::optional<float> height = length(kHeight);
    if (width && height) {
        return Vector2{*width, *height};
    }
    if (const std::optional<std::array<float, 4>> box = ViewBoxOf(element)) {
        return Vector2{width.value_or((*box)[2]), height.value_or((*box)[3])};
    }
    return std::nullopt;
}

SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
    // The stream reads the string's memory without copying it, so it must be closed before the
    // text is moved or destroyed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

Sprite Sprite::FromSvg(std::string name, std::string svgText) {
    // Its size is learnt by rasterising it at that size, four bytes a pixel: a picture larger than
    // any view shows is refused first (a 100000 x 100000 view box would take 40 GB).
    if (const std::optional<Vector2> size = NaturalSizeOf(svgText);
        size && (size->x > kLargestSide || size->y > kLargestSide)) {
        Log::Error("Sprite " + name + " is larger than the view can show: " +
                   std::to_string(std::lround(size->x)) + " x " + std::to_string(std::lround(size->y)) +
                   " pixels, at most " + std::to_string(static_cast<int>(kLargestSide)) + " a side");
        return {};
    }
    SDL_Surface* natural = RasteriseSvg(svgText, 0, 0);
    if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
        Log::Error("Sprite " + name + " is not a readable SVG");
        SDL_FreeSurface(natural);
        return {};
    }
    auto source = std::make_shared<Source>();
    source->name = std::move(name);
    source->id = NextId();
    source->vector = true;
    source->svg = std::move(svgText);
    source->size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
    SDL_FreeSurface(natural);
    Sprite sprite;
    sprite.pivot = PivotOf(source->svg);
    sprite.source_ = std::move(source);
    return sprite;
}

Sprite Sprite::Load(const std::filesystem::path& file, std::string name) {
    if (name.empty()) {
        name = file.string();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Sprite " + name + " not found at " + file.string());
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // IMG_isSVG puts the stream back where it was, so the same stream can still be decoded below.
    const bool svg = rw != nullptr && IMG_isSVG(rw);
    if (svg) {
        SDL_RWclose(rw);
        return FromSvg(std::move(name), std::move(bytes));
    }
    // The 1 makes IMG_Load_RW close the stream, even on failure, so there is no SDL_RWclose on
    // this path.
    SDL_Surface* decoded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* argb =
        decoded != nullptr ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (argb == nullptr) {
        Log::Error("Sprite " + name + " is neither SVG nor a readable picture: " + file.string());
        return {};
    }
    auto source = std::make_shared<Source>();
    source->name = std::move(name);
    source->id = NextId();
    source->size = {static_cast<float>(argb->w), static_cast<float>(argb->h)};
    source->bitmap.reset(argb);
    Sprite sprite;
    sprite.source_ = std::move(source);
    return sprite;
}

const std::string& Sprite::name() const {
    static const std::string none;
    return source_ ? source_->name : none;
}

bool Sprite::isVector() const {
    return source_ && source_->vector;
}
Vector2 Sprite::pixelSize() const {
    return source_ ? source_->size : Vector2{};
}
std::uint64_t Sprite::id() const {
    return source_ ? source_->id : 0;
}

SDL_Surface* Sprite::Rasterise(float scale) const {
    if (!source_) {
        return nullptr;
    }
    if (source_->vector) {
        // The width alone sets the scale; the rasteriser keeps the aspect.
        const int width = std::max(1, static_cast<int>(std::ceil(source_->size.x * scale)));
        return RasteriseSvg(source_->svg, width, 0);
    }
    return SDL_DuplicateSurface(source_->bitmap.get());
}

}  // namespace Mellop::Platform
