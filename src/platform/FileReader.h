#pragma once
// Reads a whole file into memory, up to a size limit, and says what stood in the way: no file at
// all, a file larger than the limit, something that is not a regular file (a directory, a FIFO, a
// device: refused at once, without waiting on it), or the system's refusal (no permission, an I/O
// error), in the system's own words. Reports by its result and never throws.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Mellop::Platform {

class FileReader {
public:
    virtual ~FileReader() = default;

    enum class Outcome {
        Read,      // `bytes` holds the whole file
        Missing,   // nothing has that name
        TooLarge,  // the file holds more than the limit; nothing was kept of it
        Failed,    // not a regular file, or the system refused to open or read it; `error` says why
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        std::vector<std::uint8_t> bytes;
        std::string error;  // TooLarge and Failed: why, naming the file
    };

    Result ReadAll(const std::filesystem::path& file, std::uintmax_t maxBytes) const;

protected:
    // The steps that can fail, overridable so that tests can fail them as a refused permission or
    // a failing disk would (the game may run as a user who can read everything). Each returns what
    // its system call returns, with errno set on failure. Open must not wait (O_NONBLOCK), so that a
    // FIFO is refused rather than waited on.
    virtual int Open(const std::filesystem::path& file) const;
    virtual ssize_t ReadSome(int fd, std::uint8_t* into, std::size_t size) const;
};

}  // namespace Mellop::Platform
