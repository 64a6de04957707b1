#pragma once
// An advisory lock on a file, held for as long as the object lives: while one process holds it,
// every other attempt to take it (from any process, or another FileLock of this one) is refused
// at once rather than waited for. The system releases it when the holder ends, however it ends,
// so a crash never leaves a stale lock behind.
//
// Advisory: it keeps out only those who ask for it. The lock file is created when missing and is
// never deleted (deleting it would let two holders lock two different files of one name). The
// holder writes its program's name and process id in it ("mellop 1234"), so that whoever is
// refused can say who has it; the lock itself is the flock, never the words.
#include <filesystem>
#include <string>

namespace Mellop::Platform {

class FileLock {
public:
    // Who holds a lock, as the holder recorded it.
    struct Holder {
        std::string program;  // the program's file name ("mellop", "mellop-save"); empty: unknown
        long pid = 0;
        // This process.
        static Holder Self();
        bool operator==(const Holder&) const = default;
    };

    enum class Outcome {
        Held,           // this object holds the lock
        HeldElsewhere,  // another holder has it
        Failed,         // the lock file could not be opened or locked; `error` says why
    };

    // Tries to take the lock on `file` without waiting.
    static FileLock Acquire(const std::filesystem::path& file);

    // Holds nothing (outcome Failed, no error): for a holder that may or may not take a lock.
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    // The system's reason when the outcome is Failed; empty otherwise.
    const std::string& error() const { return error_; }
    // HeldElsewhere: who the lock file says holds it (an empty program when it says nothing).
    const Holder& holder() const { return holder_; }

private:
    void Release();

    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string error_;
    Holder holder_;
};

}  // namespace Mellop::Platform
