#include "platform/FileReplacer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace Mellop::Platform {
namespace {

// Names the target rather than the temporary file, whose name differs from one attempt to the
// next: the same cause reads the same every time, so a caller can tell a new one.
std::string Reason(const char* step, const std::filesystem::path& target) {
    return std::string(step) + " " + target.string() + ": " + std::strerror(errno);
}

// Syncs a directory so that a rename inside it is on the device. Some file systems refuse to
// sync directories; the rename has happened either way, so that is not a failure.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

constexpr std::string_view temporaryMarker = ".tmp";

// Replacements of this process so far, across threads: the count in the temporary file's name.
std::atomic<unsigned> replacements{0};

// How many names are tried before giving up: a name is taken only by a leftover of a process
// that had the same id before, so the first free one comes at once.
constexpr int maxNamesTried = 100;

// Creates a temporary file of this replacement beside `target`; -1 (with errno) on failure.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
    constexpr mode_t fileMode = 0644;
    for (int tried = 0; tried < maxNamesTried; ++tried) {
        temp = target;
        temp += std::string(temporaryMarker) + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(replacements.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fileMode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

int FileReplacer::RemoveLeftovers(const std::filesystem::path& target) {
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir, ec)) {
        // Also the single temporary name that earlier builds used for every replacement.
        if (e.path().filename().string().starts_with(target.filename().string() +
                                                     std::string(temporaryMarker))) {
            leftovers.push_back(e.path());
        }
    }
    int removed = 0;
    for (const std::filesystem::path& file : leftovers) {
        removed += std::filesystem::remove(file, ec) ? 1 : 0;
    }
    return removed;
}

bool FileReplacer::Replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           std::string& error) const {
    std::filesystem::path temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) {
        error = Reason("cannot create a temporary file for", target);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot sync the temporary file for", target);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close the temporary file for", target);
        ok = false;
    }
    if (ok) {
        ok = Rename(temp, target, error);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}

bool FileReplacer::WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot write: ") + std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool FileReplacer::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error) const {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = Reason("cannot rename over", to);
        return false;
    }
    return true;
}

}  // namespace Mellop::Platform
