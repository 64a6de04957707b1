#pragma once
// The replays folder beside the save (SaveData/Replays in the persistent data directory): every
// game played is written there as the newest replay, and what is neither among the last
// KeptRecent games nor the best of its song and difficulty is removed. Each replay is written
// whole or not at all (FileReplacer, as the save is). The save never depends on this folder and
// nothing here reads or writes the save. Failures are logged in one line and the game goes on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/Replay.h"

namespace Mellop::Platform {
class FileReader;
class FileReplacer;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class ReplayShelf {
public:
    static constexpr int KeptRecent = 20;
    static constexpr const char* FolderName = "Replays";

    // The readers and writers must outlive the shelf; tests fail them through their seams.
    ReplayShelf(std::filesystem::path folder, const Platform::FileReplacer& replacer,
                const Platform::FileReader& reader);

    // SaveData/Replays under the persistent data directory.
    static std::filesystem::path DefaultFolder();

    struct Entry {
        std::filesystem::path file;
        std::int64_t number = 0;  // from the file's name: the order the games were played in
        ReplayHeader header;
    };

    // Writes the replay as the newest and clears what is no longer kept; the file written, or
    // none (logged).
    std::optional<std::filesystem::path> Keep(const Replay& replay);
    // Every replay of the folder whose header reads, oldest first.
    std::vector<Entry> List() const;
    // The best replay of a song and difficulty (highest score; the earlier of a tie), if any.
    std::optional<Entry> Best(const std::string& song, TrackDifficulty difficulty) const;
    // The replay written last, if any.
    std::optional<Entry> Latest() const;

    // The whole replay of an entry's file; none with the reason logged.
    std::optional<Replay> Load(const std::filesystem::path& file) const;

    const std::filesystem::path& folder() const { return folder_; }
    // Its writer and reader, for the small settings file kept with the replays (GhostSetting).
    const Platform::FileReplacer& replacer() const { return replacer_; }
    const Platform::FileReader& reader() const { return reader_; }

private:
    void Prune(const std::vector<Entry>& entries);

    std::filesystem::path folder_;
    const Platform::FileReplacer& replacer_;
    const Platform::FileReader& reader_;
};

}  // namespace Mellop::Core
