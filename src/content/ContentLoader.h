#pragma once
// Loads the configuration records from a content root (normally build/content): the registry
// config/MasterManager.json and everything it names, the round tuning config/GameSettings.json and
// the records of the features above it through LoadRecord (the decorations, the remote configuration).
//
// Bad content never stops the load: every problem is collected with its file and field, the record
// keeps its defaults where the content was wrong, an unreadable song is left out of the song list,
// and an unreadable theme keeps its place with default looks (the save indexes themes). The game
// logs the problems and goes on; the content check fails on them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentProblems.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"

namespace Mellop::Core {

class JsonFields;

class ContentLoader {
public:
    explicit ContentLoader(std::filesystem::path contentRoot);

    // The registry with its game data (themes and songs with parsed notes and drop patterns),
    // template manager, particle bursts (config/Particles.json) and, when a clip loader is given,
    // its sound clips (sounds/<name>.json; the tools and tests that need no audio pass none).
    // nullptr when config/MasterManager.json itself cannot be read.
    std::unique_ptr<MasterManager> LoadMasterManager(const AudioReferences::ClipLoader& loadClip = {});
    // Fills `settings` from config/GameSettings.json; a missing file leaves the defaults (and is a
    // problem).
    void LoadGameSettings(GameSettings& settings);
    // The authored tuning of the round controller (config/GameManager.json: catch window widths)
    // and of the session (config/GameSession.json: its effect templates); missing files are problems.
    void LoadRoundTuning(GameManager& manager, GameSession& session);
    // Reads one record file (a path relative to the content root) through `read`, which takes its
    // fields; unknown keys are then problems. A file that is missing or not JSON is a problem and
    // leaves the record as it was: false.
    bool LoadRecord(const char* file, const std::function<void(JsonFields&)>& read);
    // Holds a record's asset name to the one its file name gives: empty takes it, another is a
    // problem (and is replaced).
    void CheckAssetName(const std::string& file, const std::string& expected, std::string& assetName);

    // Single records by asset name, for tools and tests. False when the file cannot be read.
    bool LoadTheme(const std::string& assetName, GameTheme& theme);
    bool LoadTrack(const std::string& assetName, TrackData& track);
    bool LoadTrackSequence(const std::string& assetName, TrackSequence& sequence);

    const ContentProblems& problems() const { return problems_; }
    const std::filesystem::path& root() const { return root_; }

    // Folders of the record kinds, relative to the content root.
    static constexpr const char* ConfigFolder = "config";
    static constexpr const char* SequenceFolder = "config/sequences";
    static constexpr const char* ThemeFolder = "themes";
    static constexpr const char* SongFolder = "songs";
    static constexpr const char* SoundFolder = "sounds";
    static constexpr const char* MasterManagerFile = "config/MasterManager.json";
    static constexpr const char* GameSettingsFile = "config/GameSettings.json";
    static constexpr const char* GameManagerFile = "config/GameManager.json";
    static constexpr const char* GameSessionFile = "config/GameSession.json";
    static constexpr const char* ParticlesFile = "config/Particles.json";

private:
    // Reads a whole file into `target` with the reader of its kind.
    template <typename T>
    void LoadInto(const char* file, T& target);
    // The parsed file, or nothing (with a problem) when it is missing or not JSON.
    std::optional<nlohmann::json> ReadJson(const std::string& relativePath);
    std::optional<std::string> ReadText(const std::string& relativePath, const std::string& referrer,
                                        const std::string& field);
    // The record file of a reference; "" when the name cannot be a file name.
    std::string RecordPath(const char* folder, const std::string& assetName, const std::string& referrer,
                           const std::string& field);

    std::filesystem::path root_;
    ContentProblems problems_;
};

}  // namespace Mellop::Core
