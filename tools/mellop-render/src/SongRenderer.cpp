/*
 * Renders a song's clips in two threaded passes over one list of jobs: the first synthesises the
 * audio, the second writes the files. Levelling sits between them, since a clip's gain depends on
 * the peak of the whole mix it belongs to and so needs the other clips finished. The list is
 * complete before the first pass starts, and workers reach jobs and reports by index, so the
 * reports come back in job order whichever thread ends first.
 */
#include "SongRenderer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "MidiFile.h"
#include "NoteData.h"
#include "OggFile.h"
#include "Synth.h"
#include "Workers.h"

namespace Mellop::Render {

namespace {

// Points into the song, which must outlive the job. `menu` decides both the loop length and the
// mix the clip is levelled with.
struct Job {
    const ClipSpec* clip = nullptr;
    bool menu = false;
    AudioBuffer audio;
};

std::vector<const Voice*> VoicesOf(const SongSource& song, const ClipSpec& clip) {
    std::vector<const Voice*> voices;
    for (const std::string& name : clip.voices) {
        voices.push_back(song.FindVoice(name));
    }
    return voices;
}

// Scales the clips of one group by a common gain, so that their balance stays as written and
// together they peak at kMixPeak. If the mix peaks at 0.5, each clip is multiplied by kMixPeak /
// 0.5, however quiet it is alone.
void Normalise(std::vector<Job>& jobs, bool menu) {
    AudioBuffer mix;
    for (const Job& job : jobs) {
        if (job.menu == menu) {
            mix.Mix(job.audio);
        }
    }
    const float peak = mix.Peak();
    // A silent mix has no peak to divide by and stays as it is.
    if (peak <= 0) {
        return;
    }
    for (Job& job : jobs) {
        if (job.menu == menu) {
            job.audio.Scale(SongRenderer::kMixPeak / peak);
        }
    }
}

}  // namespace

std::vector<ClipReport> SongRenderer::Render(const SongSource& song, const Options& options) {
    std::vector<Job> jobs;
    jobs.push_back({&song.base, false, {}});
    for (const ClipSpec& clip : song.noteTracks) {
        jobs.push_back({&clip, false, {}});
    }
    for (const ClipSpec& clip : song.stems) {
        jobs.push_back({&clip, false, {}});
    }
    jobs.push_back({&song.menu, true, {}});
    jobs.push_back({&song.menuBackground, true, {}});

    // Worked out once per group, so that clips that play together have the same number of frames
    // and stay in step as they loop.
    const std::int64_t roundFrames = Synth::LoopFrames(song.RoundSeconds());
    const std::int64_t menuFrames = Synth::LoopFrames(song.MenuSeconds());
    Workers::Run(jobs.size(), options.threads, options.soundFont, [&](Synth& synth, std::size_t index) {
        Job& job = jobs[index];
        job.audio = synth.RenderLoop(VoicesOf(song, *job.clip), song.SecondsPerBeat(),
                                     job.menu ? menuFrames : roundFrames);
    });
    Normalise(jobs, false);
    Normalise(jobs, true);

    // The folders are made before the workers start, as the jobs write straight into them.
    std::filesystem::create_directories(options.outputFolder);
    if (!options.midiFolder.empty()) {
        std::filesystem::create_directories(options.midiFolder);
    }
    // Full size from the start: each job fills its own slot and the vector never moves under the
    // threads.
    std::vector<ClipReport> reports(jobs.size());
    Workers::ForEach(jobs.size(), options.threads, [&](std::size_t index) {
        const Job& job = jobs[index];
        const std::string file = job.clip->file + ".ogg";
        OggFile::Write((std::filesystem::path(options.outputFolder) / file).string(), job.audio);
        if (!options.midiFolder.empty()) {
            MidiFile::Write((std::filesystem::path(options.midiFolder) / (job.clip->file + ".mid")).string(),
                            VoicesOf(song, *job.clip), song.tempo);
        }
        // Measured after levelling, so this is the clip's own peak and not that of the mix.
        reports[index] = {file, job.audio.Seconds(), job.audio.Peak()};
    });
    return reports;
}

void SongRenderer::WriteNoteData(const SongSource& song, const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const ClipSpec& clip : song.noteTracks) {
        const std::string path = (std::filesystem::path(folder) / (clip.file + ".json")).string();
        // Binary mode keeps the line ends as "\n" on every platform.
        std::ofstream out(path, std::ios::binary);
        out << NoteData::Json(*song.FindVoice(clip.file), song.SecondsPerBeat());
        // A stream that failed to open stays failed through the write, so this test covers the
        // open too.
        if (!out) {
            throw std::runtime_error("cannot write " + path);
        }
    }
}

}  // namespace Mellop::Render
