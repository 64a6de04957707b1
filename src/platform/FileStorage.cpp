/*
 * Keeps both directories in one process-wide pair behind a mutex and wraps std::filesystem calls
 * that report through error codes. The pair is filled from SDL at the first query that finds it
 * empty, so an earlier override wins. Queries return copies, which do not follow a later override.
 */
#include "platform/FileStorage.h"

#include <SDL.h>

#include <mutex>
#include <system_error>

namespace Mellop::Platform {
namespace {

struct Paths {
    std::mutex mutex;
    std::filesystem::path data;
    std::filesystem::path cache;
};

Paths& State() {
    static Paths p;
    return p;
}

// SDL creates the directory it names and hands over a string that must go back through SDL_free.
std::filesystem::path FromSdl(const char* app) {
    char* raw = SDL_GetPrefPath("Mellop", app);
    if (!raw) {
        // No home to write to: fall back to the working directory rather than lose the save.
        return std::filesystem::current_path() / (std::string("mellop-") + app);
    }
    std::filesystem::path p(raw);
    SDL_free(raw);
    return p;
}

// The caller holds the mutex. Only `data` is tested, and both paths are then filled together.
void Ensure(Paths& p) {
    if (p.data.empty()) {
        p.data = FromSdl("Mellop");
        p.cache = FromSdl("Cache");
    }
}

}  // namespace

std::filesystem::path FileStorage::PersistentDataPath() {
    Paths& p = State();
    std::lock_guard lock(p.mutex);
    Ensure(p);
    return p.data;
}

std::filesystem::path FileStorage::TemporaryCachePath() {
    Paths& p = State();
    std::lock_guard lock(p.mutex);
    Ensure(p);
    return p.cache;
}

void FileStorage::OverrideRoot(const std::filesystem::path& root) {
    Paths& p = State();
    std::lock_guard lock(p.mutex);
    if (root.empty()) {
        p.data.clear();
        p.cache.clear();
        return;
    }
    p.data = root / "data";
    p.cache = root / "cache";
    std::error_code ec;
    std::filesystem::create_directories(p.data, ec);
    std::filesystem::create_directories(p.cache, ec);
}

void FileStorage::OverridePaths(const std::filesystem::path& data, const std::filesystem::path& cache) {
    Paths& p = State();
    std::lock_guard lock(p.mutex);
    p.data = data;
    p.cache = cache;
    std::error_code ec;
    std::filesystem::create_directories(p.data, ec);
    std::filesystem::create_directories(p.cache, ec);
}

bool FileStorage::CreateDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories returns false for a directory that already exists, so success is judged
    // by the error code and the check instead.
    return !ec && std::filesystem::is_directory(dir, ec);
}

bool FileStorage::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // A path that cannot be examined counts as absent.
    return std::filesystem::exists(path, ec);
}

bool FileStorage::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    // False also when there was nothing to delete.
    return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace Mellop::Platform
