/*
 * Loads the content root through the game's own loader, then hands the filled records to the rule
 * classes, which report into one shared problem list. Run first loads every record, then copies
 * the loader's problems ahead of the rules' own, and then judges. Absent settings, decorations or
 * remote configuration bring a note rather than a problem. The clips are measured in one batch
 * once the registry has loaded, before the rules for songs and sounds ask for them.
 */
#include "ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "AssetRules.h"
#include "CheckContext.h"
#include "ClipMeter.h"
#include "ConfigRules.h"
#include "DecorationRules.h"
#include "NoteRules.h"
#include "SequenceRules.h"
#include "SongClipRules.h"
#include "SongFacts.h"
#include "SongRules.h"
#include "SoundRules.h"
#include "ThemeRules.h"
#include "content/ContentLoader.h"
#include "core/GameSession.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "playfield/DecorationsReader.h"
#include "services/GameConfigReader.h"

namespace Mellop::Core {

namespace {

// Every rendered clip under the root, so that they are measured side by side before the rules ask.
std::vector<std::string> RenderedClips(const std::filesystem::path& root) {
    std::vector<std::string> clips;
    // The walk below takes no error code and would throw on a missing root; this returns an empty
    // list instead.
    if (!std::filesystem::is_directory(root)) {
        return clips;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".ogg") {
            // Relative to the root with forward slashes, the form ClipMeter takes its paths in.
            // The list needs no sorting, as the measures are kept in a map by path.
            clips.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    return clips;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Malformed or unopenable input gives a discarded JSON value instead of an exception.
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

}  // namespace

ContentCheck::ContentCheck(std::filesystem::path contentRoot, int threads)
    : root_(std::move(contentRoot)), threads_(threads) {}

// Notes are appended and never cleared, so a second call on the same object would list them twice.
// The result depends on the problems alone; notes do not make it false.
bool ContentCheck::Run() {
    ClipMeter clips(root_);
    // The context keeps references to the meter and to problems_, so the meter is declared first
    // and what the rules report lands directly in the member list.
    CheckContext context(root_, problems_, clips);
    ContentLoader loader(root_);

    // The game's reader of the audio references asks for every clip it reads; what it never asks
    // for is a key it does not know. Its own complaints are repeated by SoundRules with the field.
    std::set<std::string> requested;
    const auto loadClip = [&](const std::string& path) -> Platform::AudioClipPtr {
        // Recorded before the existence test, so that a clip whose file is missing still counts as
        // asked for.
        requested.insert(path);
        if (!context.Exists(path)) {
            return nullptr;
        }
        // A clip that exists is answered with a single silent sample: the registry can load
        // without decoding audio, which ClipMeter reads later.
        const float silence[] = {0.0f};
        return Platform::AudioClip::FromSamples(path, silence, 1, 48000, 48000);
    };
    Platform::Log::SetEchoToStderr(false);
    const std::unique_ptr<MasterManager> registry = loader.LoadMasterManager(loadClip);
    Platform::Log::SetEchoToStderr(true);

    GameSettings settings;
    const bool hasSettings = context.Exists(ContentLoader::GameSettingsFile);
    if (hasSettings) {
        loader.LoadGameSettings(settings);
    } else {
        notes_.push_back(std::string(ContentLoader::GameSettingsFile) +
                         " is not authored yet: the defaults apply");
    }
    // Must be set before any rule runs. The longer of the two counts: with 1.2 and 1.5 the rules
    // use 1.5. Without a settings file, these are the defaults of GameSettings.
    context.longestLookAhead = std::max(settings.lookAheadTime, settings.lookAheadTimeEasy);
    GameManager manager;
    const bool hasManager = context.Exists(ContentLoader::GameManagerFile);
    // One call fills both records, so either file is enough to make it, and the note appears only
    // when both are absent. The session is dropped straight after, as no rule below reads it.
    if (hasManager || context.Exists(ContentLoader::GameSessionFile)) {
        GameSession session;
        loader.LoadRoundTuning(manager, session);
    } else {
        notes_.push_back(std::string(ContentLoader::GameManagerFile) + " and " +
                         ContentLoader::GameSessionFile + " are not authored yet: the defaults apply");
    }

    Decorations decorations;
    const bool hasDecorations = context.Exists(DecorationsReader::File);
    if (hasDecorations) {
        DecorationsReader::Load(loader, decorations);
    } else {
        notes_.push_back(std::string(DecorationsReader::File) +
                         " is not authored yet: only the catcher and the dividers dance");
    }

    // Nothing reads this record afterwards; it is loaded for the problems the loader collects on
    // the way.
    GameConfig remoteConfig;
    if (context.Exists(GameConfigReader::File)) {
        GameConfigReader::Load(loader, remoteConfig);
    } else {
        notes_.push_back(std::string(GameConfigReader::File) +
                         " is not authored yet: no remote configuration is fetched");
    }

    // The loader's problems come first, in the order it found them.
    for (const ContentProblem& problem : loader.problems().All()) {
        // Any further load belongs above this loop, or its problems would stay behind in the
        // loader.
        problems_.Add(problem.file, problem.field, problem.message);
    }
    if (hasSettings) {
        ConfigRules::CheckGameSettings(settings, ContentLoader::GameSettingsFile, context);
    }
    if (hasManager) {
        ConfigRules::CheckGameManager(manager, ContentLoader::GameManagerFile, context);
    }
    // Needs no registry, so it runs before the test below and its problems are reported even when
    // the registry fails to load.
    AssetRules::Check(context);
    if (registry == nullptr) {
        // False even if no problem was recorded. On a first run the counts are still 0, so Summary
        // gives "0 songs, 0 themes, 0 clips measured".
        return false;
    }

    const std::vector<std::string> rendered = RenderedClips(root_);
    clips.MeasureAll(rendered, threads_);

    const GameData& data = registry->gameData;
    const std::string gameDataFile =
        std::string(ContentLoader::ConfigFolder) + "/" + data.assetName + ".json";
    // Without a name or a file there is nothing to report the list rules against, so they are
    // skipped; the themes and songs below are still judged one by one.
    if (!data.assetName.empty() && context.Exists(gameDataFile)) {
        ConfigRules::CheckGameData(data, gameDataFile, context);
        ThemeRules::CheckList(data.themes, gameDataFile, context);
        SongRules::CheckList(data.tracks, gameDataFile, context);
    }
    for (const GameTheme& theme : data.themes) {
        ThemeRules::Check(theme, context);
    }
    if (hasDecorations) {
        DecorationRules::Check(decorations, data, DecorationsReader::File, context);
    }
    for (const TrackData& track : data.tracks) {
        // Worked out once per song and shared by the four rules, which therefore judge by the same
        // figures.
        const SongFacts facts = SongFacts::Of(track, context);
        SongRules::Check(track, facts, context);
        NoteRules::Check(track, facts, context);
        SequenceRules::Check(track, facts, context);
        SongClipRules::Check(track, facts, context);
    }
    const std::string soundsFile =
        std::string(ContentLoader::SoundFolder) + "/" + registry->audioReferences.assetName + ".json";
    if (!registry->audioReferences.assetName.empty() && context.Exists(soundsFile)) {
        // The raw JSON is read again because the loaded record does not show keys the reader
        // skipped; set against the requested paths, it can reveal them.
        SoundRules::CheckAudioReferences(registry->audioReferences, ReadJson(root_ / soundsFile), requested,
                                         soundsFile, context);
    }
    SoundRules::CheckSoundSources(context);

    songs_ = data.tracks.size();
    themes_ = data.themes.size();
    // Taken after the last rule, since a rule can have had a further clip measured through Get.
    clips_ = clips.Count();
    return problems_.Empty();
}

std::string ContentCheck::Summary() const {
    return std::to_string(songs_) + " songs, " + std::to_string(themes_) + " themes, " +
           std::to_string(clips_) + " clips measured";
}

}  // namespace Mellop::Core
