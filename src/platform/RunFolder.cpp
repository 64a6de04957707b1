#include "platform/RunFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace Mellop::Platform {
namespace {

namespace fs = std::filesystem;

// mkdtemp's placeholder for the random part of the name.
constexpr std::string_view uniquePart = "XXXXXX";

// A folder (not a link to one) that this user owns.
bool OurFolder(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

RunFolder RunFolder::Create(const fs::path& parent, std::string_view prefix, std::string& error) {
    RunFolder folder;
    std::string name = (parent / (std::string(prefix) + std::string(uniquePart))).string();
    if (::mkdtemp(name.data()) == nullptr) {
        error = "cannot make a folder " + name + ": " + std::strerror(errno);
        return folder;
    }
    const fs::path made = name;
    // Locked under another name first, then named as the marker: a folder whose marker is there
    // is held from the moment it is there, so RemoveStale never takes a run being started for over.
    const fs::path taking = made / (std::string(markerName) + ".new");
    FileLock owner = FileLock::Acquire(taking);
    std::error_code ec;
    if (owner.held()) {
        fs::rename(taking, made / markerName, ec);
    }
    if (!owner.held() || ec) {
        error = "cannot mark the folder " + made.string() +
                " as this run's: " + (owner.held() ? ec.message() : owner.error());
        fs::remove_all(made, ec);
        return folder;
    }
    folder.path_ = made;
    folder.owner_ = std::move(owner);
    return folder;
}

int RunFolder::RemoveStale(const fs::path& parent, std::string_view prefix) {
    std::error_code ec;
    int removed = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(parent, ec)) {
        const fs::path marker = e.path() / markerName;
        if (!e.path().filename().string().starts_with(prefix) || !OurFolder(e.path()) ||
            !fs::is_regular_file(fs::symlink_status(marker, ec))) {
            continue;
        }
        // Free: the run that held it is over. Held while the folder goes, so that no other run
        // clearing up at the same moment counts it as well.
        FileLock lock = FileLock::Acquire(marker);
        if (lock.held() && fs::remove_all(e.path(), ec) > 0) {
            ++removed;
        }
    }
    return removed;
}

RunFolder::RunFolder(RunFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), owner_(std::move(other.owner_)) {}

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, {});
        owner_ = std::move(other.owner_);
    }
    return *this;
}

RunFolder::~RunFolder() {
    Remove();
}

void RunFolder::Remove() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        path_.clear();
    }
    owner_ = FileLock();
}

}  // namespace Mellop::Platform
