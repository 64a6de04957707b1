#pragma once
// A folder of one run of the program under a shared parent (the system's temporary directory):
// made fresh with a name no other run has (mkdtemp: the prefix and six random characters), marked
// as this process's by a lock it holds on a file inside for as long as the object lives, and
// removed with everything in it when the object goes.
//
// A run that is killed leaves its folder behind, but not its lock (the system drops a lock with
// its holder), so RemoveStale can tell the folders whose run is over from those still in use, by
// any process of any namespace that shares the folder: it removes only folders of this prefix that
// belong to this user, hold the marker and whose marker nobody holds. Folders without the marker
// (one being made this instant, or of another program) are never touched.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileLock.h"

namespace Mellop::Platform {

class RunFolder {
public:
    // Makes the folder; on failure the folder's path() is empty and `error` says why.
    static RunFolder Create(const std::filesystem::path& parent, std::string_view prefix, std::string& error);
    // Removes the folders under `parent` of runs that are over (see above); returns how many.
    static int RemoveStale(const std::filesystem::path& parent, std::string_view prefix);

    RunFolder() = default;
    RunFolder(RunFolder&& other) noexcept;
    RunFolder& operator=(RunFolder&& other) noexcept;
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder();

    const std::filesystem::path& path() const { return path_; }

    // The marker's name inside the folder.
    static constexpr std::string_view markerName = "owner.lock";

private:
    void Remove();

    std::filesystem::path path_;
    FileLock owner_;
};

}  // namespace Mellop::Platform
