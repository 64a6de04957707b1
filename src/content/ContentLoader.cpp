/*
 * Turns JSON files into records in the same steps each time: RecordPath makes a file path from a
 * name, ReadJson parses it, a JsonFields reader fills the record, and CheckAssetName settles its
 * name. LoadMasterManager drives the whole load, starting from the registry file and following the
 * names in it to the sounds, templates, themes and songs, and each song leads on to its note texts
 * and sequence. Failures along the way are added to the shared `problems_` and reach the caller
 * only as false, an empty optional or a null pointer, so one bad file does not end the load.
 */
#include "content/ContentLoader.h"

#include <fstream>
#include <sstream>

#include "content/JsonFields.h"
#include "content/RecordReaders.h"

namespace Mellop::Core {

ContentLoader::ContentLoader(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::optional<std::string> ContentLoader::ReadText(const std::string& relativePath,
                                                   const std::string& referrer, const std::string& field) {
    std::ifstream in(root_ / relativePath, std::ios::binary);
    if (!in) {
        // The problem is filed under the record that names the text, since that is where the wrong
        // reference has to be corrected.
        problems_.Add(referrer, field, "cannot read \"" + relativePath + "\"");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> ContentLoader::ReadJson(const std::string& relativePath) {
    std::ifstream in(root_ / relativePath, std::ios::binary);
    if (!in) {
        problems_.Add(relativePath, "", "file missing or unreadable");
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before any use.
    nlohmann::json value = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        problems_.Add(relativePath, "", "not a JSON text");
        return std::nullopt;
    }
    return value;
}

std::string ContentLoader::RecordPath(const char* folder, const std::string& assetName,
                                      const std::string& referrer, const std::string& field) {
    // An asset name is a plain file name: no folders, no way out of the content root.
    if (assetName.empty() || assetName.find_first_of("/\\") != std::string::npos || assetName == "." ||
        assetName == "..") {
        problems_.Add(referrer, field, "\"" + assetName + "\" is not an asset name");
        return "";
    }
    // Folder "songs" and name "x" give "songs/x.json".
    return std::string(folder) + "/" + assetName + ".json";
}

// The name a record was asked for by wins over the one written inside it. With "a" expected, an
// empty name becomes "a" silently, while "b" becomes "a" and adds a problem.
void ContentLoader::CheckAssetName(const std::string& file, const std::string& expected,
                                   std::string& assetName) {
    if (assetName.empty()) {
        assetName = expected;
    } else if (assetName != expected) {
        problems_.Add(file, "assetName",
                      "\"" + assetName + "\" differs from the file name \"" + expected + "\"");
        assetName = expected;
    }
}

bool ContentLoader::LoadTheme(const std::string& assetName, GameTheme& theme) {
    const std::string file = RecordPath(ThemeFolder, assetName, ThemeFolder, "assetName");
    // An empty path means RecordPath has already noted the bad name, so ReadJson is skipped and
    // the same mistake is not reported twice.
    const std::optional<nlohmann::json> json = file.empty() ? std::nullopt : ReadJson(file);
    if (!json) {
        return false;
    }
    JsonFields in(*json, file, "", problems_);
    RecordReaders::Read(in, theme);
    // Finish comes after the reader has taken its fields, because whatever key is still untaken
    // then counts as unknown.
    in.Finish();
    CheckAssetName(file, assetName, theme.assetName);
    return true;
}

bool ContentLoader::LoadTrackSequence(const std::string& assetName, TrackSequence& sequence) {
    const std::string file = RecordPath(SequenceFolder, assetName, SequenceFolder, "assetName");
    const std::optional<nlohmann::json> json = file.empty() ? std::nullopt : ReadJson(file);
    if (!json) {
        return false;
    }
    JsonFields in(*json, file, "", problems_);
    RecordReaders::Read(in, sequence);
    in.Finish();
    CheckAssetName(file, assetName, sequence.assetName);
    return true;
}

bool ContentLoader::LoadTrack(const std::string& assetName, TrackData& track) {
    const std::string file = RecordPath(SongFolder, assetName, SongFolder, "assetName");
    const std::optional<nlohmann::json> json = file.empty() ? std::nullopt : ReadJson(file);
    if (!json) {
        return false;
    }
    JsonFields in(*json, file, "", problems_);
    // The song file holds only the names of its note texts and sequence; they are gathered here
    // and followed once the fields are read.
    TrackDataNames names;
    RecordReaders::Read(in, track, names);
    in.Finish();
    CheckAssetName(file, assetName, track.assetName);

    // Emptied first so that entry i of the names lands at index i even when the caller passes a
    // track that was filled before.
    track.noteData.clear();
    for (std::size_t i = 0; i < names.noteData.size(); ++i) {
        const std::string field = "noteData[" + std::to_string(i) + "]";
        // An unreadable text stays in place as an empty one so that note track i keeps its index.
        track.noteData.push_back(ReadText(names.noteData[i], file, field).value_or(""));
    }
    std::vector<std::string> noteErrors;
    // Note errors are reported against the song file but do not reject the song: from here on
    // LoadTrack returns true.
    if (!track.ProcessTrackData(noteErrors)) {
        for (const std::string& error : noteErrors) {
            problems_.Add(file, "noteData", error);
        }
    }
    if (!names.sequence.empty()) {
        // The result is not needed: a sequence that cannot be read has added its own problem, and
        // the song is kept without it.
        LoadTrackSequence(names.sequence, track.sequence);
    }
    return true;
}

template <typename T>
void ContentLoader::LoadInto(const char* file, T& target) {
    const std::optional<nlohmann::json> json = ReadJson(file);
    if (!json) {
        return;
    }
    JsonFields in(*json, file, "", problems_);
    RecordReaders::Read(in, target);
    in.Finish();
}

void ContentLoader::LoadGameSettings(GameSettings& settings) {
    LoadInto(GameSettingsFile, settings);
}

// The two files are independent: a missing first one does not keep the second from being read.
void ContentLoader::LoadRoundTuning(GameManager& manager, GameSession& session) {
    LoadInto(GameManagerFile, manager);
    LoadInto(GameSessionFile, session);
}

bool ContentLoader::LoadRecord(const char* file, const std::function<void(JsonFields&)>& read) {
    const std::optional<nlohmann::json> json = ReadJson(file);
    if (!json) {
        return false;
    }
    JsonFields in(*json, file, "", problems_);
    read(in);
    in.Finish();
    return true;
}

std::unique_ptr<MasterManager> ContentLoader::LoadMasterManager(const AudioReferences::ClipLoader& loadClip) {
    const std::optional<nlohmann::json> json = ReadJson(MasterManagerFile);
    if (!json) {
        // The only failure that yields no registry; any later one leaves defaults in the part
        // concerned.
        return nullptr;
    }
    auto registry = std::make_unique<MasterManager>();
    // The three references are read into locals because the registry stores the loaded records,
    // not their names.
    std::string gameDataName;
    std::string templateManagerName;
    std::string audioReferencesName;
    {
        JsonFields in(*json, MasterManagerFile, "", problems_);
        in.Read("assetName", registry->assetName);
        in.Read("audioReferences", audioReferencesName);
        in.Read("templateManager", templateManagerName);
        in.Read("gameData", gameDataName);
        in.Finish();
        CheckAssetName(MasterManagerFile, "MasterManager", registry->assetName);
    }

    // Without a clip loader the sound record is not even opened, so tools that pass none get no
    // problems from it.
    if (loadClip) {
        const std::string soundFile =
            RecordPath(SoundFolder, audioReferencesName, MasterManagerFile, "audioReferences");
        if (const std::optional<nlohmann::json> a = soundFile.empty() ? std::nullopt : ReadJson(soundFile)) {
            // AudioReferences parses this record itself and is not given `problems_`; only the
            // file and its asset name are checked here.
            registry->audioReferences = AudioReferences::FromJson(*a, loadClip);
            CheckAssetName(soundFile, audioReferencesName, registry->audioReferences.assetName);
        }
    }

    const std::string templateFile =
        RecordPath(ConfigFolder, templateManagerName, MasterManagerFile, "templateManager");
    if (!templateFile.empty()) {
        if (const std::optional<nlohmann::json> t = ReadJson(templateFile)) {
            JsonFields in(*t, templateFile, "", problems_);
            RecordReaders::Read(in, registry->templateManager);
            in.Finish();
            CheckAssetName(templateFile, templateManagerName, registry->templateManager.assetName);
        }
    }

    // The particle presets have a fixed path, so no registry field names them. The name check
    // below runs even after a failed read and then gives the defaults the name "Particles".
    LoadInto(ParticlesFile, registry->particlePresets);
    CheckAssetName(ParticlesFile, "Particles", registry->particlePresets.assetName);

    const std::string gameDataFile = RecordPath(ConfigFolder, gameDataName, MasterManagerFile, "gameData");
    if (!gameDataFile.empty()) {
        if (const std::optional<nlohmann::json> g = ReadJson(gameDataFile)) {
            GameData& data = registry->gameData;
            GameDataNames names;
            JsonFields in(*g, gameDataFile, "", problems_);
            // The reader puts the theme and song names in `names`; the loops below load them in
            // the listed order.
            RecordReaders::Read(in, data, names);
            in.Finish();
            CheckAssetName(gameDataFile, gameDataName, data.assetName);
            for (const std::string& name : names.themes) {
                // An unreadable theme keeps its place with default looks: the save's selectedTheme
                // is an index into this list.
                GameTheme theme;
                // A failed LoadTheme returns before touching `theme`, so only the name is set. If
                // the second of three themes is unreadable, the third still sits at index 2.
                if (!LoadTheme(name, theme)) {
                    theme.assetName = name;
                }
                data.themes.push_back(std::move(theme));
            }
            for (const std::string& name : names.tracks) {
                // Songs are saved by name, so an unreadable one can simply be left out.
                TrackData track;
                if (LoadTrack(name, track)) {
                    data.tracks.push_back(std::move(track));
                }
            }
        }
    }
    return registry;
}

}  // namespace Mellop::Core
