#pragma once
// Whether the best run's ghost is shown while playing (shown unless the player turned it off). It
// lives beside the replays it shows, in a small settings file of the replays folder
// ("ghost.json", {"shown": true|false}), written whole on every change, so that a save from before
// the ghost loads as it is. A file that cannot be read or is not of this shape is logged once and
// the ghost is shown.
#include <cstdint>
#include <filesystem>

namespace Mellop::Platform {
class FileReader;
class FileReplacer;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GhostSetting {
public:
    static constexpr const char* FileName = "ghost.json";
    // Larger files are not ours.
    static constexpr std::uintmax_t MaxFileBytes = 4 * 1024;

    // Reads the file of the folder (the replays folder); the reader and the writer must outlive
    // the setting.
    GhostSetting(std::filesystem::path folder, const Platform::FileReplacer& replacer,
                 const Platform::FileReader& reader);

    bool shown() const { return shown_; }
    // Takes the choice and writes the file; false when it could not be written (logged; the choice
    // holds for this run).
    bool SetShown(bool shown);
    std::filesystem::path Path() const { return folder_ / FileName; }

private:
    std::filesystem::path folder_;
    const Platform::FileReplacer& replacer_;
    bool shown_ = true;
};

}  // namespace Mellop::Core
