/*
 * Computes a short version string from the play-deciding files, so that equal content gives equal
 * text. Of collects the matching files under the play folders, sorts their relative paths, and
 * mixes each path and then its bytes into one 64-bit FNV-1a digest. Renaming, adding or editing
 * such a file feeds different bytes into the digest, while a change in the themes folder does not.
 */
#include "content/ContentVersion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/FileReader.h"

namespace Mellop::Core {

namespace {

// The folders whose records decide play, and the kinds of file in them that do.
constexpr const char* PlayFolders[] = {"config", "songs"};
constexpr const char* PlayExtensions[] = {".json", ".song"};
// A content record is far smaller; anything larger is counted by its name.
constexpr std::uintmax_t MaxRecordBytes = 16 * 1024 * 1024;

constexpr std::uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t FnvPrime = 0x100000001b3ull;

// Xor comes before the multiplication, as FNV-1a requires; the unsigned product wraps modulo 2^64.
// The result depends on byte order, so callers must mix in a fixed sequence.
void Mix(std::uint64_t& digest, const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        digest = (digest ^ bytes[i]) * FnvPrime;
    }
}

bool DecidesPlay(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return std::any_of(std::begin(PlayExtensions), std::end(PlayExtensions),
                       [&](const char* e) { return extension == e; });
}

}  // namespace

std::string ContentVersion::Of(const std::filesystem::path& contentRoot) {
    std::vector<std::string> files;
    for (const char* folder : PlayFolders) {
        std::error_code error;
        // A folder that cannot be opened sets `error`, which skips the loop and contributes no
        // files.
        std::filesystem::recursive_directory_iterator it(contentRoot / folder, error), end;
        for (; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error) && DecidesPlay(it->path())) {
                // Relative paths with forward slashes keep the digest independent of where the
                // root lies and of the platform's separator.
                files.push_back(std::filesystem::relative(it->path(), contentRoot, error).generic_string());
            }
        }
    }
    // Directory iteration has no specified order, so without the sort the same content could give
    // different versions.
    std::sort(files.begin(), files.end());
    std::uint64_t digest = FnvOffset;
    const Platform::FileReader reader;
    for (const std::string& name : files) {
        // The extra byte is the string's terminating zero, which separates the name from the
        // content after it.
        Mix(digest, reinterpret_cast<const std::uint8_t*>(name.data()), name.size() + 1);
        const Platform::FileReader::Result read = reader.ReadAll(contentRoot / name, MaxRecordBytes);
        if (read.outcome == Platform::FileReader::Outcome::Read) {
            Mix(digest, read.bytes.data(), read.bytes.size());
        }
    }
    // "c1-" and 16 hex digits take 19 characters plus the terminator, which fits in 32.
    char text[32];
    std::snprintf(text, sizeof text, "c1-%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace Mellop::Core
