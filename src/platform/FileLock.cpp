#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Mellop::Platform {

FileLock FileLock::Acquire(const std::filesystem::path& file) {
    FileLock lock;
    constexpr mode_t fileMode = 0644;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, fileMode);
    if (fd < 0) {
        lock.error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second FileLock of the same
    // process is refused too, and closing some other descriptor of the file never drops it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            lock.outcome_ = Outcome::HeldElsewhere;
        } else {
            lock.error_ = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::Failed)),
      error_(std::move(other.error_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = std::exchange(other.outcome_, Outcome::Failed);
        error_ = std::move(other.error_);
    }
    return *this;
}

FileLock::~FileLock() {
    Release();
}

void FileLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the only descriptor of this open file releases the lock
        fd_ = -1;
    }
}

}  // namespace Mellop::Platform
