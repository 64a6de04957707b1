/*
 * Decodes clips and keeps one measure per path. MeasureAll fills the map ahead of time on several
 * threads; Get answers from the map and measures a path on the spot when it is absent. Both rely
 * on the static Measure, which touches no shared state, and failed measures are kept too, so a bad
 * clip is not tried again.
 */
#include "ClipMeter.h"

#include <exception>
#include <set>

#include "AudioAnalysis.h"
#include "OggFile.h"
#include "Workers.h"

namespace Mellop::Core {

ClipMeasure ClipMeter::Measure(const std::filesystem::path& file) {
    ClipMeasure measure;
    if (!std::filesystem::is_regular_file(file)) {
        measure.error = "no such file";
        return measure;
    }
    // A decoding error becomes text in the measure, so one bad clip does not stop the others.
    try {
        const Render::AudioBuffer audio = Render::OggFile::Read(file.string());
        measure.readable = true;
        measure.sampleRate = audio.sampleRate;
        measure.frames = audio.Frames();
        measure.peak = audio.Peak();
        measure.firstAudible = Render::AudioAnalysis::LeadingSilence(audio, Audible);
        measure.firstLoud = Render::AudioAnalysis::LeadingSilence(audio, Loud);
    } catch (const std::exception& error) {
        measure.error = error.what();
    }
    return measure;
}

void ClipMeter::MeasureAll(const std::vector<std::string>& paths, int threads) {
    std::vector<std::string> todo;
    for (const std::string& path : std::set<std::string>(paths.begin(), paths.end())) {
        if (!path.empty() && !measured_.contains(path)) {
            todo.push_back(path);
        }
    }
    // Sized beforehand so that each worker writes only its own slot; the map is changed after the
    // workers, by the calling thread alone.
    std::vector<ClipMeasure> results(todo.size());
    Render::Workers::ForEach(todo.size(), threads,
                             [&](std::size_t i) { results[i] = Measure(root_ / todo[i]); });
    for (std::size_t i = 0; i < todo.size(); ++i) {
        measured_.emplace(todo[i], std::move(results[i]));
    }
}

// The reference stays valid while later clips are added, because a std::map does not move its
// elements.
const ClipMeasure& ClipMeter::Get(const std::string& path) {
    auto found = measured_.find(path);
    if (found == measured_.end()) {
        found = measured_.emplace(path, Measure(root_ / path)).first;
    }
    return found->second;
}

}  // namespace Mellop::Core
