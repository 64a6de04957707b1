#include "platform/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace Mellop::Platform {
namespace {

// Takes the error as a number, so building the text cannot disturb it.
std::string Reason(const char* step, const std::filesystem::path& file, int error) {
    return std::string(step) + " " + file.string() + ": " + std::strerror(error);
}

// What kind of thing stands at a path that is not a regular file, for the reason.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "of an unknown kind";
}

std::string TooLargeReason(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    return file.string() + " holds more than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FileReader::Result FileReader::ReadAll(const std::filesystem::path& file, std::uintmax_t maxBytes) const {
    Result result;
    const int fd = Open(file);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.outcome = Outcome::Missing;
        } else {
            result.error = Reason("cannot open", file, errno);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = Reason("cannot read", file, errno);
        ::close(fd);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = Reason("cannot read", file, EISDIR);
        ::close(fd);
        return result;
    }
    // A FIFO would wait for a writer, a device may never end: only a regular file is read.
    if (!S_ISREG(info.st_mode)) {
        result.error = "cannot read " + file.string() + ": not a regular file (" + KindOf(info.st_mode) + ")";
        ::close(fd);
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.outcome = Outcome::TooLarge;
        result.error = TooLargeReason(file, maxBytes);
        ::close(fd);
        return result;
    }
    // Opened without waiting (see Open); a regular file is read as usual from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    try {
        // One byte past the limit tells a file that grew since fstat from one that fits.
        const std::uintmax_t most = maxBytes + 1;
        std::vector<std::uint8_t>& bytes = result.bytes;
        bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(info.st_size + 1, most)));
        std::size_t done = 0;
        for (;;) {
            if (done == bytes.size()) {
                if (bytes.size() >= most) {
                    result.outcome = Outcome::TooLarge;
                    result.error = TooLargeReason(file, maxBytes);
                    result.bytes.clear();
                    break;
                }
                bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(bytes.size() * 2, most)));
            }
            const ssize_t n = ReadSome(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                result.error = Reason("cannot read", file, errno);
                result.bytes.clear();
                break;
            }
            if (n == 0) {
                bytes.resize(done);
                result.outcome = Outcome::Read;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        result.outcome = Outcome::Failed;
        result.error = Reason("cannot read", file, ENOMEM);
        result.bytes.clear();
    }
    ::close(fd);
    return result;
}

int FileReader::Open(const std::filesystem::path& file) const {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

ssize_t FileReader::ReadSome(int fd, std::uint8_t* into, std::size_t size) const {
    return ::read(fd, into, size);
}

}  // namespace Mellop::Platform
