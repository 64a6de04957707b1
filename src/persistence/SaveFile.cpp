#include "persistence/SaveFile.h"

#include <fstream>
#include <system_error>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveGraph.h"
#include "platform/Log.h"

namespace Mellop::Core {

using Platform::Log;

std::vector<std::uint8_t> SaveFile::Encode(const Save::PlayerSaveData& data) {
    return Nrbf::Writer::Write(SaveGraph::ToGraph(data));
}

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

std::optional<Save::PlayerSaveData> SaveFile::Decode(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<Save::PlayerSaveData> data = TryDecode(bytes, error);
    if (!data) {
        Log::Error(loadFailedMessage);
        Log::Error("The save cannot be decoded: " + error);
    }
    return data;
}

std::optional<Save::PlayerSaveData> SaveFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    const auto fail = [&](const std::string& why) {
        Log::Error(loadFailedMessage);
        Log::Error("The save " + file.string() + " cannot be read: " + why);
        return std::nullopt;
    };
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        return fail(ec.message());
    }
    if (size > maxFileBytes) {
        return fail("it is " + std::to_string(size) + " bytes long");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return fail("reading failed");
    }
    std::string error;
    std::optional<Save::PlayerSaveData> data = TryDecode(bytes, error);
    if (!data) {
        return fail(error);
    }
    return data;
}

bool SaveFile::Write(const std::filesystem::path& file, const Save::PlayerSaveData& data,
                     const Platform::FileReplacer& replacer) {
    std::string error;
    if (!replacer.Replace(file, Encode(data), error)) {
        Log::Error("Failed To Save File: " + error);
        return false;
    }
    return true;
}

Platform::FileLock SaveFile::Lock(const std::filesystem::path& file) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    return Platform::FileLock::Acquire(lockFile);
}

std::string SaveFile::LockedMessage(const std::filesystem::path& file) {
    return "Mellop is already running with the save " + file.string() + ": close it first";
}

}  // namespace Mellop::Core
