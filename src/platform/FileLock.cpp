#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace Mellop::Platform {
namespace {

// What a holder writes in the lock file: "<program> <pid>\n". The longest read back.
constexpr std::size_t maxHolderBytes = 256;

// Records this process as the holder, in place of whoever held the lock before. Only words for
// the one refused: a holder that cannot write them still holds the lock.
void RecordHolder(int fd) {
    const FileLock::Holder self = FileLock::Holder::Self();
    const std::string text = self.program + " " + std::to_string(self.pid) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

// Who the lock file says holds it; an empty program when it says nothing readable (a holder that
// has only just taken it, or one of a build that recorded nothing).
FileLock::Holder ReadHolder(int fd) {
    char text[maxHolderBytes];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    FileLock::Holder holder;
    if (n <= 0) {
        return holder;
    }
    const std::string_view line(text, static_cast<std::size_t>(n));
    const std::size_t space = line.rfind(' ');
    if (space == std::string_view::npos || space == 0) {
        return holder;
    }
    const std::string digits(line.substr(space + 1, line.find('\n', space) - space - 1));
    char* end = nullptr;
    constexpr int decimal = 10;
    const long pid = std::strtol(digits.c_str(), &end, decimal);
    if (digits.empty() || *end != '\0' || pid <= 0) {
        return holder;
    }
    holder.program = std::string(line.substr(0, space));
    holder.pid = pid;
    return holder;
}

}  // namespace

FileLock::Holder FileLock::Holder::Self() {
    return {program_invocation_short_name, static_cast<long>(::getpid())};
}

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
        if (why == EWOULDBLOCK) {
            lock.outcome_ = Outcome::HeldElsewhere;
            lock.holder_ = ReadHolder(fd);
        } else {
            lock.error_ = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        ::close(fd);
        return lock;
    }
    RecordHolder(fd);
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::Failed)),
      error_(std::move(other.error_)),
      holder_(std::move(other.holder_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = std::exchange(other.outcome_, Outcome::Failed);
        error_ = std::move(other.error_);
        holder_ = std::move(other.holder_);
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
