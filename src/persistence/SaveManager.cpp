/*
 * Derives the path of the single save file from a persistent data directory and does the directory
 * and file work around it, while the bytes themselves go through SaveFile. It keeps no state: the
 * path is built again on each call, so a caller has to pass the same directory throughout to reach
 * the same file. Save and SetAside wrap TrySave and TrySetAside, which hand the reason of a
 * failure back in a string, and add the log line. Setting a file aside is a rename inside the save
 * directory followed by pruning.
 */
#include "persistence/SaveManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "persistence/SaveFile.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"

namespace Mellop::Core {

namespace fs = std::filesystem;
using Platform::Log;

namespace {

std::string DirectoryPath(const std::string& persistentDataPath) {
    return persistentDataPath + "/" + std::string(SaveManager::directory);
}

// The size test keeps a lone "/" as the root directory: "/data//" becomes "/data", but "/" stays
// "/".
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// std::tm counts years from 1900 and months from 0, so tm_year 124, tm_mon 0, tm_mday 5 at
// 09:30:00 gives "20240105-093000". The zero-padded fields of fixed width make the text sort by
// time, which PruneSetAside relies on.
std::string TimeSuffix(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// Deletes the oldest set-aside files beyond the limit; their names sort by the time in them.
void PruneSetAside(const fs::path& dir) {
    const std::string prefix = std::string(SaveManager::fileName) + std::string(SaveManager::setAsideMarker);
    std::vector<fs::path> kept;
    std::error_code ec;
    // With an error code, a directory that cannot be opened gives an iterator equal to the end, so
    // nothing is collected and nothing deleted.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().starts_with(prefix)) {
            kept.push_back(e.path());
        }
    }
    std::sort(kept.begin(), kept.end());
    // With 5 files and a limit of 3, the test holds for i = 0 and 1, the two oldest. Adding on the
    // left avoids the unsigned wrap that kept.size() - maxSetAside would have with fewer than 3
    // files.
    for (std::size_t i = 0; i + SaveManager::maxSetAside < kept.size(); ++i) {
        if (fs::remove(kept[i], ec)) {
            Log::Info("Deleted the old unreadable save " + kept[i].string());
        }
    }
}

}  // namespace

std::string SaveManager::DataPath() {
    return WithoutTrailingSeparators(Platform::FileStorage::PersistentDataPath().string());
}

std::string SaveManager::GetFullPath(const std::string& persistentDataPath) {
    return DirectoryPath(persistentDataPath) + "/" + std::string(fileName);
}

bool SaveManager::DirectoryExists(const std::string& persistentDataPath) {
    std::error_code ec;
    return fs::is_directory(DirectoryPath(persistentDataPath), ec);
}

// A query that fails counts as no file, since the error code overload returns false instead of
// throwing.
bool SaveManager::SaveExists(const std::string& persistentDataPath) {
    std::error_code ec;
    return fs::exists(GetFullPath(persistentDataPath), ec);
}

bool SaveManager::Save(const Save::PlayerSaveData& sd, const std::string& persistentDataPath,
                       const Platform::FileReplacer& replacer) {
    std::string error;
    if (!TrySave(sd, persistentDataPath, replacer, error)) {
        Log::Error(std::string(SaveFile::saveFailedMessage) + error);
        return false;
    }
    return true;
}

bool SaveManager::TrySave(const Save::PlayerSaveData& sd, const std::string& persistentDataPath,
                          const Platform::FileReplacer& replacer, std::string& error) {
    std::error_code ec;
    // A directory that already exists is no error here, so this can run before each save.
    fs::create_directories(DirectoryPath(persistentDataPath), ec);
    if (ec) {
        error = "cannot create " + DirectoryPath(persistentDataPath) + ": " + ec.message();
        return false;
    }
    return SaveFile::TryWrite(GetFullPath(persistentDataPath), sd, replacer, error);
}

std::optional<Save::PlayerSaveData> SaveManager::Load(const std::string& persistentDataPath) {
    return SaveFile::Read(GetFullPath(persistentDataPath));
}

void SaveManager::EraseData(const std::string& persistentDataPath) {
    if (DirectoryExists(persistentDataPath) && SaveExists(persistentDataPath)) {
        std::error_code ec;
        fs::remove(GetFullPath(persistentDataPath), ec);
    }
}

Platform::FileLock SaveManager::LockSave(const std::string& persistentDataPath) {
    std::error_code ec;
    fs::create_directories(DirectoryPath(persistentDataPath), ec);
    Platform::FileLock lock = SaveFile::Lock(GetFullPath(persistentDataPath));
    if (lock.outcome() == Platform::FileLock::Outcome::Failed) {
        Log::Error("The save cannot be locked, so a second copy of the game would not be stopped: " +
                   lock.error());
    } else if (lock.held()) {
        // Only the holder of the lock clears leftovers: without it, a temporary file may belong to
        // a save that another process is writing right now.
        const int removed = Platform::FileReplacer::RemoveLeftovers(GetFullPath(persistentDataPath));
        if (removed > 0) {
            Log::Info("Deleted " + std::to_string(removed) + " temporary files of unfinished saves");
        }
    }
    return lock;
}

std::optional<std::string> SaveManager::SetAside(const std::tm& localTime,
                                                 const std::string& persistentDataPath) {
    std::string error;
    std::optional<std::string> target = TrySetAside(localTime, persistentDataPath, error);
    // No target with an empty error means there was no file, which is not worth a log line.
    if (!target && !error.empty()) {
        Log::Error("Cannot set the unreadable save aside: " + error);
    }
    return target;
}

std::optional<std::string> SaveManager::TrySetAside(const std::tm& localTime,
                                                    const std::string& persistentDataPath,
                                                    std::string& error) {
    if (!SaveExists(persistentDataPath)) {
        return std::nullopt;
    }
    const std::string base =
        GetFullPath(persistentDataPath) + std::string(setAsideMarker) + TimeSuffix(localTime);
    std::string target = base;
    std::error_code ec;
    // Two failures within one second get distinct names.
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(GetFullPath(persistentDataPath), target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    Log::Info("Set the unreadable save aside as " + target);
    // Pruning comes after the rename, so the file just set aside counts towards the limit.
    PruneSetAside(DirectoryPath(persistentDataPath));
    return target;
}

}  // namespace Mellop::Core
