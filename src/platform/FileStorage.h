#pragma once
// Where the game keeps files on the device: the persistent data directory (the save file, the
// log, the local leaderboards) and a temporary cache directory beside it (the shared screenshot).
// Both come from SDL's preference path unless overridden (tests use a temporary folder). The
// operations report failure by their result and never throw.
#include <filesystem>

namespace Mellop::Platform {

class FileStorage {
public:
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path TemporaryCachePath();
    // Both directories under one root (root/data and root/cache); an empty path restores SDL's.
    static void OverrideRoot(const std::filesystem::path& root);
    // Both directories where given (made when missing); restore SDL's with OverrideRoot({}).
    static void OverridePaths(const std::filesystem::path& data, const std::filesystem::path& cache);

    static bool CreateDirectory(const std::filesystem::path& dir);
    static bool Exists(const std::filesystem::path& path);
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace Mellop::Platform
