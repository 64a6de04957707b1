#include "platform/Compression.h"

#include <zstd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Mellop::Platform {

namespace {
struct StreamFree {
    void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};
}  // namespace

std::vector<std::uint8_t> Compression::Compress(std::span<const std::uint8_t> bytes, int level) {
    std::vector<std::uint8_t> out(ZSTD_compressBound(bytes.size()));
    const std::size_t size = ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), level);
    if (ZSTD_isError(size) != 0) {
        // The output has the bound's room, so only a broken library fails here.
        throw std::logic_error(std::string("zstd could not compress: ") + ZSTD_getErrorName(size));
    }
    out.resize(size);
    return out;
}

std::optional<std::vector<std::uint8_t>> Compression::Decompress(std::span<const std::uint8_t> frame,
                                                                 std::size_t maxBytes, std::string& error) {
    // Streamed into a buffer grown as the output comes, so that a frame whose header claims a huge
    // size costs nothing until its bytes are really there.
    std::unique_ptr<ZSTD_DStream, StreamFree> stream(ZSTD_createDStream());
    if (!stream) {
        error = "no memory to decompress";
        return std::nullopt;
    }
    // A frame may not make zstd keep a window of more than 16 MiB, whatever its header asks.
    constexpr int kMaxWindowLog = 24;
    ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax, kMaxWindowLog);
    std::vector<std::uint8_t> out;
    constexpr std::size_t kChunk = 64 * 1024;
    ZSTD_inBuffer in{frame.data(), frame.size(), 0};
    std::size_t remaining = 1;
    while (true) {
        const std::size_t produced = out.size();
        if (produced >= maxBytes + 1) {
            error = "it holds more than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        out.resize(std::min(produced + kChunk, maxBytes + 1));
        ZSTD_outBuffer target{out.data(), out.size(), produced};
        remaining = ZSTD_decompressStream(stream.get(), &target, &in);
        out.resize(target.pos);
        if (ZSTD_isError(remaining) != 0) {
            error = std::string("it is damaged (") + ZSTD_getErrorName(remaining) + ")";
            return std::nullopt;
        }
        if (out.size() > maxBytes) {
            error = "it holds more than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        if (remaining == 0) {
            break;  // the frame is whole
        }
        if (in.pos == in.size && target.pos < target.size) {
            error = "it is cut short";
            return std::nullopt;
        }
    }
    if (in.pos != in.size) {
        error = "bytes follow its end";
        return std::nullopt;
    }
    return out;
}

}  // namespace Mellop::Platform
