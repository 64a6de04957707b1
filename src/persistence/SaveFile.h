#pragma once
// The save file's bytes: one [MS-NRBF] stream of the PlayerSaveData graph and nothing else. A file
// read from disk may have bytes after the stream's message end (a writer that did not truncate the
// longer file it wrote over leaves the old file's end there): the stream is whole, so it is read,
// the rest ignored, and the next write leaves it out.
// Encoding and decoding in memory, and reading and writing a file at any path (the game keeps
// its one file where SaveManager says; the save tool works on any file).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PlayerSaveData.h"
#include "platform/FileLock.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"

namespace Mellop::Core {

class SaveFile {
public:
    static std::vector<std::uint8_t> Encode(const Save::PlayerSaveData& data);

    // None when the bytes are not a save; the reason goes to `error`. Logs nothing.
    static std::optional<Save::PlayerSaveData> TryDecode(std::span<const std::uint8_t> bytes,
                                                         std::string& error);
    // None when the bytes are not a save, after logging "Failed To Load File" (once) and the reason.
    static std::optional<Save::PlayerSaveData> Decode(std::span<const std::uint8_t> bytes);

    // What became of reading a save file.
    enum class LoadOutcome {
        Loaded,       // `data` holds the save
        Missing,      // there is no file
        Undecodable,  // the file was read but is not a save (or is larger than maxFileBytes)
        Unreadable,   // the file is there but the system refused to open or read it
    };
    struct Loaded {
        LoadOutcome outcome = LoadOutcome::Missing;
        std::optional<Save::PlayerSaveData> data;
        std::string error;  // Undecodable and Unreadable: why, naming the file (the system's words)
        std::size_t ignoredBytes = 0;  // Loaded: the bytes after the stream's end, ignored
    };

    // Reads and decodes the file, logging nothing; bytes after the stream's end are only counted.
    static Loaded Load(const std::filesystem::path& file,
                       const Platform::FileReader& reader = Platform::FileReader{});

    // None without a word when there is no file; none after logging "Failed To Load File" and the
    // reason when the file cannot be read or decoded. Bytes after the stream are logged (one line).
    static std::optional<Save::PlayerSaveData> Read(
        const std::filesystem::path& file, const Platform::FileReader& reader = Platform::FileReader{});

    // The one line that says a loaded save had bytes after its end.
    static std::string IgnoredBytesMessage(const std::filesystem::path& file, std::size_t ignoredBytes);

    // Replaces the file whole (see Platform::FileReplacer). On failure logs an error and returns
    // false; the file then still holds what it held before.
    static bool Write(const std::filesystem::path& file, const Save::PlayerSaveData& data,
                      const Platform::FileReplacer& replacer = Platform::FileReplacer{});
    // Write without the log line: the reason goes to `error`.
    static bool TryWrite(const std::filesystem::path& file, const Save::PlayerSaveData& data,
                         const Platform::FileReplacer& replacer, std::string& error);

    // The advisory lock that whoever changes the save holds while it may write (the running game,
    // the save tool's edit): on a lock file beside it, the save's name + ".lock", since the save
    // itself is replaced by a rename, which a lock on it would not survive.
    static Platform::FileLock Lock(const std::filesystem::path& file);
    // What the game and the save tool say when the lock is held elsewhere, naming the holder that
    // the lock file records (the game, the save tool, ...); the game's words when it records none.
    static std::string LockedMessage(const std::filesystem::path& file,
                                     const Platform::FileLock::Holder& holder = {});
    // The game's program name, as a holder records it.
    static constexpr std::string_view gameProgram = "mellop";

    // A save holds one record per song: ten songs take 2.4 kB in the file and 34 kB decoded, so
    // these leave room for some 400 songs. A larger file is not a save, and decoding a save takes
    // at most this much memory (see Nrbf::Reader::AllocationLimit): a crafted file is refused
    // without a large allocation, whatever it claims.
    static constexpr std::uintmax_t maxFileBytes = 1u << 20;
    static constexpr std::size_t maxDecodeBytes = 1u << 20;

    static constexpr const char* loadFailedMessage = "Failed To Load File";
    // Before the reason, in the line of a failed write.
    static constexpr std::string_view saveFailedMessage = "Failed To Save File: ";

private:
    // The save in the first stream of the bytes, whatever follows it; `end` is where it ends.
    static std::optional<Save::PlayerSaveData> TryDecodeFirst(std::span<const std::uint8_t> bytes,
                                                              std::size_t& end, std::string& error);
};

}  // namespace Mellop::Core
