// Judges what the build rendered into the content root: the songs' clips and the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AudioAnalysis.h"
#include "OggFile.h"
#include "SongJudge.h"
#include "SourceParser.h"
#include "Synth.h"
#include "TestPaths.h"

using namespace Mellop::Render;
namespace fs = std::filesystem;

namespace {

// Just under 1.0, the largest sample magnitude before clipping, so a clip that touches the limit
// fails.
constexpr float kFullScale = 0.99f;
constexpr double kClickSeam = 3.0;  // a wrap-around step three times any step around it

// The largest magnitude in either channel from `from` up to, but not including, `to`, in seconds.
// The range is cut to the buffer, and an empty range gives 0.
float PeakBetween(const AudioBuffer& audio, double from, double to) {
    float peak = 0;
    const auto start = static_cast<std::int64_t>(std::max(0.0, from) * audio.sampleRate);
    const auto end = std::min(audio.Frames(), static_cast<std::int64_t>(to * audio.sampleRate));
    for (std::int64_t i = start; i < end; ++i) {
        const auto index = static_cast<std::size_t>(i);
        peak = std::max({peak, std::abs(audio.left[index]), std::abs(audio.right[index])});
    }
    return peak;
}

// Reads the file again on each call, so a test that measures one sound many times should keep the
// buffer.
AudioBuffer Sound(const std::string& name) {
    return OggFile::Read((Paths::BuiltContent() / "sounds" / (name + ".ogg")).string());
}

}  // namespace

// One test per song, so that they run side by side.
std::vector<std::string> SongNames() {
    // A folder counts only when it holds a .song file of its own name, because the test below
    // builds its path from that name alone.
    std::vector<std::string> names;
    for (const auto& folder : fs::directory_iterator(Paths::SourceDir() / "content/songs")) {
        const std::string name = folder.path().filename().string();
        if (folder.is_directory() && fs::exists(folder.path() / (name + ".song"))) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified; sorting keeps the order of the generated tests stable
    // between runs.
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter is a song's folder name. GoogleTest collects the names before the first test runs,
// so a new song folder gets its test without a change here.
class RenderedSong : public testing::TestWithParam<std::string> {};

TEST_P(RenderedSong, EveryClipIsWholeBelowFullScaleLoopsCleanlyAndSoundsItsNotes) {
    const fs::path source = Paths::SourceDir() / "content/songs" / GetParam() / (GetParam() + ".song");
    const SongSource song = SourceParser::ParseSong(SourceParser::ReadFile(source.string()), source.string());
    const fs::path rendered = Paths::BuiltContent() / "songs" / GetParam();
    for (const SongJudge::ClipVerdict& clip : SongJudge::Judge(song, rendered.string())) {
        SCOPED_TRACE(clip.file);
        // Half a frame of tolerance: a clip that is one whole frame too long or too short fails.
        EXPECT_NEAR(clip.seconds, clip.expectedSeconds, 0.5 / Synth::kSampleRate);
        EXPECT_LT(clip.peak, kFullScale);
        EXPECT_GT(clip.rms, 1e-3) << "nearly silent";
        EXPECT_LT(clip.seamRatio, kClickSeam) << "the loop clicks where it wraps around";
        if (clip.notes > 0) {
            // Integer division rounds both limits down: of 25 notes at least 22 must be heard and
            // at most 2 may be wrong, and below 10 notes none may be wrong.
            EXPECT_GE(clip.pitchesHeard, clip.notes * 9 / 10) << "too few notes heard at their pitch";
            EXPECT_LE(clip.pitchesWrong, clip.notes / 10) << "notes heard at other pitches";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, RenderedSong, testing::ValuesIn(SongNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows no hyphens in test names, so they become
                             // underscores. Two songs that differ only in that character would
                             // clash.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(RenderedSongs, ThereAreAtLeastEight) {
    // The tests above cover just the folders they find, so songs that vanish would take their
    // tests with them; this minimum notices when fewer than eight remain.
    EXPECT_GE(SongNames().size(), 8u);
}

TEST(RenderedSounds, FlipCatchesClimbInPitchForTheStarsOfTheEndScreen) {
    double previous = 0;
    for (int n = 1; n <= 8; ++n) {
        const double hz = AudioAnalysis::PitchAt(Sound("flip-catch-" + std::to_string(n)), 0.08, 200, 5000);
        // Each pitch must lie over 5 percent above the last, so 1000 Hz needs more than 1050 next;
        // a semitone, about 5.9 percent, is enough. The first need only be above 0.
        EXPECT_GT(hz, previous * 1.05) << "flip-catch-" << n;
        previous = hz;
    }
}

TEST(RenderedSounds, TheCalibrationClipClicksOnEveryBeatAt100BeatsAMinute) {
    const AudioBuffer audio = Sound("calibration");
    // 60 seconds / 100 beats = 0.6, so 128 beats last 76.8 seconds, or 3686400 frames at 48 kHz.
    constexpr double kBeat = 0.6;
    constexpr int kBeats = 128;
    EXPECT_EQ(audio.Frames(), static_cast<std::int64_t>(kBeats * kBeat * audio.sampleRate));
    // Tracks the quietest first beat and the loudest other beat, so the last check holds for each
    // pair of them. The start values give way to the first real peaks.
    float accents = 1;
    float others = 0;
    for (int beat = 0; beat < kBeats; ++beat) {
        const double t = beat * kBeat;
        // The click starts on the beat: loud within 3 ms of it, quiet just before.
        const float click = PeakBetween(audio, t, t + 0.003);
        // The window stops 0.5 ms short of the beat so that the click's own onset stays out of it.
        // Beat 0 has nothing before it, so there any sound passes.
        const float before = beat == 0 ? 0 : PeakBetween(audio, t - 0.01, t - 0.0005);
        EXPECT_GT(click, 3 * before) << "beat " << beat;
        if (beat % 4 == 0) {
            accents = std::min(accents, click);
        } else {
            others = std::max(others, click);
        }
    }
    // If the loudest other click peaks at 0.5, even the weakest accent must exceed 0.65.
    EXPECT_GT(accents, 1.3f * others) << "the first beat of every bar stands out";
}

TEST(RenderedSounds, EffectsStartAtOnceAreShortAndBelowFullScale) {
    int count = 0;
    for (const auto& file : fs::directory_iterator(Paths::BuiltContent() / "sounds")) {
        // The calibration clip has its own test and, at 76.8 seconds, would break the length limit
        // below.
        if (file.path().extension() != ".ogg" || file.path().stem() == "calibration") {
            continue;
        }
        ++count;
        SCOPED_TRACE(file.path().filename().string());
        const AudioBuffer audio = OggFile::Read(file.path().string());
        EXPECT_LT(audio.Peak(), kFullScale);
        EXPECT_GT(audio.Peak(), 0.1f);
        EXPECT_LT(audio.Seconds(), 6.0);
        EXPECT_LT(AudioAnalysis::LeadingSilence(audio, 0.01f), 0.02) << "an effect sounds when it is played";
    }
    // 31 effects, 14 splats, 14 dinks, the splash jingle and the results' three (the coin flight's
    // burst and loop, the present's balloon).
    EXPECT_EQ(count, 63);
    // Splats and dinks are held to tighter limits than the six seconds above.
    for (int n = 1; n <= 14; ++n) {
        EXPECT_LT(Sound("splat-" + std::to_string(n)).Seconds(), 1.0) << n;
        EXPECT_LT(Sound("dink-" + std::to_string(n)).Seconds(), 1.5) << n;
    }
}
