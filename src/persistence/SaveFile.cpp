/*
 * Turns player save data into NRBF bytes and back, and moves those bytes between disk and memory.
 * Both directions pass through an object graph: SaveGraph maps the data to and from it, and the
 * Nrbf reader and writer handle its bytes. Load and the Try methods hand a failure to the caller
 * as an outcome or a text, while Decode, Read and Write wrap them and log it.
 */
#include "persistence/SaveFile.h"

#include <utility>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveGraph.h"
#include "platform/Log.h"

namespace Mellop::Core {

using Platform::Log;

std::vector<std::uint8_t> SaveFile::Encode(const Save::PlayerSaveData& data) {
    return Nrbf::Writer::Write(SaveGraph::ToGraph(data));
}

// Errors from the byte reader and from the graph mapping both become a text and an empty result;
// exceptions of other types pass through to the caller. `error` is not touched on success.
std::optional<Save::PlayerSaveData> SaveFile::TryDecode(std::span<const std::uint8_t> bytes,
                                                        std::string& error) {
    try {
        return SaveGraph::FromGraph(Nrbf::Reader::Read(bytes, maxDecodeBytes));
    } catch (const Nrbf::DecodeError& e) {
        error = e.what();
    } catch (const SaveFormatError& e) {
        error = e.what();
    }
    return std::nullopt;
}

// Differs from TryDecode in that reading starts at offset 0 and `end` receives the place where the
// save stops, so that Load can accept a file with more bytes behind it. `end` has a use only when
// data is returned.
std::optional<Save::PlayerSaveData> SaveFile::TryDecodeFirst(std::span<const std::uint8_t> bytes,
                                                             std::size_t& end, std::string& error) {
    try {
        return SaveGraph::FromGraph(Nrbf::Reader::ReadAt(bytes, 0, end, maxDecodeBytes));
    } catch (const Nrbf::DecodeError& e) {
        error = e.what();
    } catch (const SaveFormatError& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<Save::PlayerSaveData> SaveFile::Decode(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<Save::PlayerSaveData> data = TryDecode(bytes, error);
    if (!data) {
        Log::Error(loadFailedMessage);
        Log::Error("The save cannot be decoded: " + error);
    }
    return data;
}

SaveFile::Loaded SaveFile::Load(const std::filesystem::path& file, const Platform::FileReader& reader) {
    Platform::FileReader::Result read = reader.ReadAll(file, maxFileBytes);
    Loaded loaded;
    switch (read.outcome) {
        case Platform::FileReader::Outcome::Missing:
            loaded.outcome = LoadOutcome::Missing;
            return loaded;
        case Platform::FileReader::Outcome::Failed:
            loaded.outcome = LoadOutcome::Unreadable;
            loaded.error = std::move(read.error);
            return loaded;
        // A file over maxFileBytes counts as undecodable rather than unreadable, since its size
        // alone rules it out as a save.
        case Platform::FileReader::Outcome::TooLarge:
            loaded.outcome = LoadOutcome::Undecodable;
            loaded.error = std::move(read.error) + ", more than any save";
            return loaded;
        case Platform::FileReader::Outcome::Read:
            break;
    }
    std::string error;
    std::size_t end = 0;
    loaded.data = TryDecodeFirst(read.bytes, end, error);
    if (!loaded.data) {
        loaded.outcome = LoadOutcome::Undecodable;
        loaded.error = file.string() + " is not a save: " + error;
        return loaded;
    }
    loaded.outcome = LoadOutcome::Loaded;
    // A file of 1000 bytes whose save ends at 940 loads with 60 ignored bytes.
    loaded.ignoredBytes = read.bytes.size() - end;
    return loaded;
}

std::string SaveFile::IgnoredBytesMessage(const std::filesystem::path& file, std::size_t ignoredBytes) {
    return "The save " + file.string() + " has " + std::to_string(ignoredBytes) +
           " bytes after its end, left by an earlier write; they are ignored, and the next save "
           "writes the file without them";
}

std::optional<Save::PlayerSaveData> SaveFile::Read(const std::filesystem::path& file,
                                                   const Platform::FileReader& reader) {
    Loaded loaded = Load(file, reader);
    // A missing file logs no error here and gives an empty result, just as a failed load does; a
    // caller that must tell the two apart needs the outcome from Load.
    if (loaded.outcome == LoadOutcome::Undecodable || loaded.outcome == LoadOutcome::Unreadable) {
        Log::Error(loadFailedMessage);
        Log::Error(loaded.error);
    } else if (loaded.ignoredBytes > 0) {
        Log::Info(IgnoredBytesMessage(file, loaded.ignoredBytes));
    }
    return std::move(loaded.data);
}

bool SaveFile::Write(const std::filesystem::path& file, const Save::PlayerSaveData& data,
                     const Platform::FileReplacer& replacer) {
    std::string error;
    if (!TryWrite(file, data, replacer, error)) {
        Log::Error(std::string(saveFailedMessage) + error);
        return false;
    }
    return true;
}

bool SaveFile::TryWrite(const std::filesystem::path& file, const Save::PlayerSaveData& data,
                        const Platform::FileReplacer& replacer, std::string& error) {
    // Encoding finishes before Replace is called, so if it throws, the file on disk has not been
    // touched.
    return replacer.Replace(file, Encode(data), error);
}

Platform::FileLock SaveFile::Lock(const std::filesystem::path& file) {
    std::filesystem::path lockFile = file;
    // `+=` extends the file name itself, so save.dat gives save.dat.lock beside it, where `/=`
    // would add a path component. The lock is taken on this separate file, not on the save.
    lockFile += ".lock";
    return Platform::FileLock::Acquire(lockFile);
}

std::string SaveFile::LockedMessage(const std::filesystem::path& file,
                                    const Platform::FileLock::Holder& holder) {
    // Without a program name the holder is taken to be the game, and the message leaves out the
    // process number.
    if (holder.program.empty()) {
        return "Mellop is already running with the save " + file.string() + ": close it first";
    }
    const std::string process = " (process " + std::to_string(holder.pid) + ")";
    if (holder.program == gameProgram) {
        return "Mellop is already running with the save " + file.string() + process + ": close it first";
    }
    return holder.program + process + " has the save " + file.string() + " open: let it finish first";
}

}  // namespace Mellop::Core
