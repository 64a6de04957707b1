/*
 * Holds the game's sound effects to their rules and reports each breach to the shared
 * CheckContext, so that one run lists them together. One entry point takes the audio references
 * both as loaded and as written, and compares the written keys with the clip paths that were asked
 * for. The other parses the sound sources and measures the clip rendered from each sound. Both
 * hand single clips to ClipRules::Effect, and neither stops at the first problem.
 */
#include "SoundRules.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "ClipRules.h"
#include "SourceParser.h"
#include "Synth.h"
#include "content/ContentLoader.h"

namespace Mellop::Core {

namespace {

// A one-shot sound is cut at its maximum and faded; the encoder may add a few frames.
constexpr double kCutSlack = 0.01;

}  // namespace

void SoundRules::CheckAudioReferences(const AudioReferences& references, const nlohmann::json& record,
                                      const std::set<std::string>& requested, const std::string& file,
                                      CheckContext& context) {
    for (const std::string& field : references.MissingClips()) {
        context.Problem(file, field, "holds no playable clip: the game plays it");
    }
    // An empty list is left out of this count. With four clips the fifth star would ask for entry
    // 4, one past the end, so 1 to 4 clips are reported and 5 pass.
    if (!references.flipCatches.empty() && references.flipCatches.size() < MinFlipCatches) {
        context.Problem(file, "flipCatches",
                        "has " + std::to_string(references.flipCatches.size()) +
                            " clips; the end screen plays entry n - 1 for each of the five stars");
    }
    // The checks above need only the loaded references; the key walk below needs named fields, so
    // it ends here for any other kind of JSON value.
    if (!record.is_object()) {
        return;
    }
    for (const auto& [key, value] : record.items()) {
        if (key == "assetName") {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> clips;  // field, path
        if (value.is_string()) {
            clips.emplace_back(key, value.get<std::string>());
        } else if (value.is_array()) {
            // A wrong entry is reported under its own index and left out of `clips`, so the paths
            // around it are still checked.
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i].is_string()) {
                    clips.emplace_back(Indexed(key, i), value[i].get<std::string>());
                } else {
                    context.Problem(file, Indexed(key, i), "expected a clip path");
                }
            }
        } else {
            context.Problem(file, key, "expected a clip path or a list of clip paths");
            continue;
        }
        // One requested path is enough to make the whole key known: a list of three with one
        // requested entry goes on to the clip checks. any_of is false for an empty list, hence the
        // separate test for emptiness below, which keeps an empty array from being called an
        // unknown field.
        const bool read = std::any_of(clips.begin(), clips.end(),
                                      [&](const auto& clip) { return requested.contains(clip.second); });
        if (!clips.empty() && !read) {
            context.Problem(file, key, "unknown field");
            continue;
        }
        for (const auto& [field, path] : clips) {
            ClipRules::Effect(path, file, field, context);
        }
    }
}

void SoundRules::CheckSoundSources(CheckContext& context) {
    const std::filesystem::path folder = context.root / ContentLoader::SoundFolder;
    if (!std::filesystem::is_directory(folder)) {
        return;
    }
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sounds") {
            sources.push_back(entry.path());
        }
    }
    // A directory iterator gives no fixed order; sorting keeps the report the same from run to
    // run.
    std::sort(sources.begin(), sources.end());
    for (const std::filesystem::path& path : sources) {
        const std::string file = std::string(ContentLoader::SoundFolder) + "/" + path.filename().string();
        Render::SoundsSource source;
        // A source that throws while being read or parsed becomes one problem for the whole file,
        // with no field, and the next file is still checked.
        try {
            source = Render::SourceParser::ParseSounds(Render::SourceParser::ReadFile(path.string()), file);
        } catch (const std::exception& error) {
            context.Problem(file, "", error.what());
            continue;
        }
        for (const Render::SoundSource& sound : source.sounds) {
            const std::string clip = std::string(ContentLoader::SoundFolder) + "/" + sound.name + ".ogg";
            const std::string field = "sound " + sound.name;
            // Without a measure there is no length to compare, so the sound is left at that.
            const ClipMeasure* measure = ClipRules::Effect(clip, file, field, context);
            if (measure == nullptr) {
                continue;
            }
            // A positive bar count marks a loop. Four beats make a bar, so 2 bars at 0.5 seconds a
            // beat are 4 seconds; LoopFrames turns that into whole frames, and dividing by the
            // sample rate gives the length those frames really last. Other sounds only have an
            // upper limit: with a cut-off of 1.5 seconds, 1.505 passes and 1.52 is reported.
            if (sound.bars > 0) {
                const double loop =
                    static_cast<double>(Render::Synth::LoopFrames(sound.bars * 4 * sound.SecondsPerBeat())) /
                    Render::Synth::kSampleRate;
                ClipRules::ExpectLength(*measure, loop, "a loop of " + std::to_string(sound.bars) + " bars",
                                        clip, file, field, context);
            } else if (measure->Seconds() > sound.maxSeconds + kCutSlack) {
                context.Problem(file, field,
                                "\"" + clip + "\" lasts " + Seconds(measure->Seconds()) +
                                    ", longer than its cut-off " + Seconds(sound.maxSeconds));
            }
        }
    }
}

}  // namespace Mellop::Core
