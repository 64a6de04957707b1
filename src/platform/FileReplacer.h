#pragma once
// Replaces the whole content of a file so that a crash, a power cut or a full disk at any moment
// leaves either the old content or the complete new one, never a mixture or an empty file.
//
// The new bytes go to a temporary file beside the target, which is flushed to the device and then
// renamed over the target; the directory is synced after the rename so that the rename itself
// survives a power cut. Each replacement makes a temporary file of its own (the target's name,
// ".tmp-", the process id and a count), created only if no file has that name, so that two
// processes or threads replacing the same target never write into or delete each other's: the
// last rename wins, and the target always holds one whole content. A crash leaves its temporary
// file behind; RemoveLeftovers clears them when no other writer can be at work.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Mellop::Platform {

class FileReplacer {
public:
    virtual ~FileReplacer() = default;

    // False on failure, with the reason in `error` (naming the target, so the same cause gives the
    // same words each time); the target is then untouched and the temporary file removed. The
    // target's directory must exist.
    bool Replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                 std::string& error) const;

    // Deletes the temporary files of `target` left beside it by replacements that never finished;
    // the caller makes sure that no replacement of it is under way (holds its lock). Returns how
    // many were deleted.
    static int RemoveLeftovers(const std::filesystem::path& target);

protected:
    // The steps that can fail, overridable so that tests can fail them as a full disk or a
    // crash would. Each returns false with the reason in `error`.
    virtual bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) const;
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string& error) const;
};

}  // namespace Mellop::Platform
