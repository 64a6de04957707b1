/*
 * Converts between RGB pictures and PNG data through SDL surfaces. Encoding lends the picture's
 * pixels to a surface and has SDL_image write into a byte vector through a custom stream; saving
 * encodes first and then writes those bytes out. Loading converts whatever was decoded to tightly
 * packed RGB.
 */
#include "platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

// Frees the surface on every return path. For one made by Wrap, SDL leaves the borrowed pixels
// alone, so the picture must outlive it.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface that borrows the picture's bytes (SDL only reads them while encoding).
SurfacePtr Wrap(const RgbImage& image) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                         image.width, image.height, 24, image.width * 3,
                                                         SDL_PIXELFORMAT_RGB24));
}

// An SDL stream that appends whatever is written to a byte vector.
Sint64 VectorSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// The stream only grows, so any seek is ignored and answered with the end position.
Sint64 VectorSeek(SDL_RWops* rw, Sint64, int) {
    return VectorSize(rw);
}
size_t VectorRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Returns the number of items, not bytes, as SDL expects; a lower number would signal a failed
// write.
size_t VectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
// Frees the stream alone; the vector belongs to Encode.
int VectorClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> PngFile::Encode(const RgbImage& image) {
    std::vector<std::uint8_t> bytes;
    // SDL reads width * height * 3 bytes through a bare pointer, so the buffer must match exactly:
    // 24 bytes for a 4 x 2 picture.
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        return bytes;
    }
    SurfacePtr surface = Wrap(image);
    SDL_RWops* rw = SDL_AllocRW();
    if (surface == nullptr || rw == nullptr) {
        // The surface frees itself, but the stream is a raw pointer and needs this.
        if (rw != nullptr) {
            SDL_FreeRW(rw);
        }
        return bytes;
    }
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = VectorRead;
    rw->write = VectorWrite;
    rw->close = VectorClose;
    rw->hidden.unknown.data1 = &bytes;
    // The final 1 has SDL_image close the stream, which ends in VectorClose; freeing it here as
    // well would be a double free.
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        Log::Error(std::string("Could not encode a PNG: ") + IMG_GetError());
        // Drops partial output, because callers read an empty result as failure.
        bytes.clear();
    }
    return bytes;
}

bool PngFile::Save(const RgbImage& image, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    // Checked before the file is opened, so a failed encode does not truncate an existing file.
    if (bytes.empty()) {
        Log::Error("Could not write " + file.string() + ": nothing to encode");
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes; testing the stream afterwards also catches errors that show up only then.
    out.close();
    if (!out) {
        Log::Error("Could not write " + file.string());
        return false;
    }
    return true;
}

std::optional<RgbImage> PngFile::Load(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (rgb == nullptr) {
        return std::nullopt;
    }
    RgbImage image;
    image.width = rgb->w;
    image.height = rgb->h;
    image.pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    // Copied row by row because SDL may pad rows: 5 pixels take 15 bytes, but the pitch can be 16.
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rgb->w * 3,
                    static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch,
                    static_cast<std::size_t>(rgb->w) * 3);
    }
    return image;
}

}  // namespace Mellop::Platform
