#include "platform/FileReplacer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Mellop::Platform {
namespace {

std::string Reason(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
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

}  // namespace

std::filesystem::path FileReplacer::TemporaryPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

bool FileReplacer::Replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           std::string& error) const {
    const std::filesystem::path temp = TemporaryPathFor(target);
    constexpr mode_t fileMode = 0644;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, fileMode);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot sync", temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temp);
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
