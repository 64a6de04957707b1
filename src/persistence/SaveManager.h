#pragma once
// Where the one save file of the game lives, and reading, writing and erasing it there.
//
// The file is persistentDataPath + "/" + directory + "/" + fileName. Writing replaces it whole
// through a temporary file of its own, so an interrupted save keeps the previous file and two
// writers never mix; a file that exists but cannot be decoded is set aside (renamed beside it,
// with the time in its name) instead of being overwritten by a new save, keeping the newest
// maxSetAside of them. A running game holds the save's lock (LockSave) so that a second one
// stays off it.
//
// Static: no state beyond the two names. The persistent data directory is the platform's
// (FileStorage::PersistentDataPath) unless a caller (a test, the save tool) names another.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/PlayerSaveData.h"
#include "platform/FileLock.h"
#include "platform/FileReplacer.h"

namespace Mellop::Core {

class SaveManager {
public:
    static constexpr std::string_view directory = "SaveData";
    static constexpr std::string_view fileName = "mellopData.qorb";

    static std::string GetFullPath(const std::string& persistentDataPath = DataPath());
    static bool DirectoryExists(const std::string& persistentDataPath = DataPath());
    static bool SaveExists(const std::string& persistentDataPath = DataPath());

    // Creates the directory when missing and replaces the file. False (after logging an error)
    // when that fails; the previous file is then intact.
    static bool Save(const Save::PlayerSaveData& sd, const std::string& persistentDataPath = DataPath(),
                     const Platform::FileReplacer& replacer = Platform::FileReplacer{});
    // Save without the log line: the reason goes to `error` (for a caller that says it once).
    static bool TrySave(const Save::PlayerSaveData& sd, const std::string& persistentDataPath,
                        const Platform::FileReplacer& replacer, std::string& error);

    // None when there is no file (nothing logged) or it cannot be read or decoded ("Failed To Load
    // File" and the reason). SaveFile::Load tells these apart.
    static std::optional<Save::PlayerSaveData> Load(const std::string& persistentDataPath = DataPath());

    // Deletes the file when the directory and the file exist; otherwise does nothing.
    static void EraseData(const std::string& persistentDataPath = DataPath());

    // Renames the save file to fileName + ".unreadable-YYYYMMDD-HHMMSS" (the device's local time,
    // given by the caller) in the same directory, then deletes the oldest such files beyond
    // maxSetAside. Returns the new path, or none when there was no file or the rename failed
    // (logged as an error).
    static std::optional<std::string> SetAside(const std::tm& localTime,
                                               const std::string& persistentDataPath = DataPath());
    // SetAside without the error line: why the rename failed goes to `error` (empty when there was
    // no file).
    static std::optional<std::string> TrySetAside(const std::tm& localTime,
                                                  const std::string& persistentDataPath, std::string& error);

    // The lock that a running game holds on its save for the whole run (SaveFile::Lock of the full
    // path; the directory is made when missing). Held elsewhere: another game or the save tool has
    // the save, and this game must not start (SaveFile::LockedMessage says so). Failed: logged, and
    // the game goes on without it. Once held, temporary files that crashed saves left are cleared.
    static Platform::FileLock LockSave(const std::string& persistentDataPath = DataPath());

    static constexpr int maxSetAside = 3;
    static constexpr std::string_view setAsideMarker = ".unreadable-";

    // The platform's persistent data directory, without a trailing separator.
    static std::string DataPath();
};

}  // namespace Mellop::Core
