#include "SongJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "AudioAnalysis.h"
#include "OggFile.h"
#include "Synth.h"

namespace Mellop::Render {

namespace {

// Listen a little after the attack, when the pitch has settled and the note before has faded:
// 30% into the note, at least 40 ms and at most 200 ms in.
constexpr double kListenFraction = 0.3;
constexpr double kListenMin = 0.04;
constexpr double kListenMax = 0.2;
constexpr double kPitchTolerance = 0.6;  // semitones
constexpr double kSearchRange = 2.2;

SongJudge::ClipVerdict JudgeClip(const AudioBuffer& audio, const ClipSpec& clip, double expectedSeconds) {
    SongJudge::ClipVerdict verdict;
    verdict.file = clip.file + ".ogg";
    verdict.seconds = audio.Seconds();
    verdict.expectedSeconds = static_cast<double>(Synth::LoopFrames(expectedSeconds)) / Synth::kSampleRate;
    verdict.peak = audio.Peak();
    verdict.rms = audio.Rms();
    verdict.seamRatio = AudioAnalysis::SeamRatio(audio);
    return verdict;
}

AudioBuffer ReadClip(const std::string& folder, const ClipSpec& clip) {
    return OggFile::Read((std::filesystem::path(folder) / (clip.file + ".ogg")).string());
}

}  // namespace

std::vector<SongJudge::ClipVerdict> SongJudge::Judge(const SongSource& song, const std::string& folder) {
    std::vector<ClipVerdict> verdicts;
    verdicts.push_back(JudgeClip(ReadClip(folder, song.base), song.base, song.RoundSeconds()));
    for (const ClipSpec& clip : song.noteTracks) {
        const AudioBuffer audio = ReadClip(folder, clip);
        ClipVerdict verdict = JudgeClip(audio, clip, song.RoundSeconds());
        const Voice& voice = *song.FindVoice(clip.file);
        if (!voice.drums) {
            for (const ScoreNote& note : voice.notes) {
                const double delay =
                    std::clamp(note.beats * song.SecondsPerBeat() * kListenFraction, kListenMin, kListenMax);
                // Looking a little over an octave either side is enough and keeps the search short.
                const double expected = AudioAnalysis::Frequency(note.key);
                const double hz = AudioAnalysis::PitchAt(audio, note.beat * song.SecondsPerBeat() + delay,
                                                         std::max(40.0, expected / kSearchRange),
                                                         std::min(5000.0, expected * kSearchRange));
                ++verdict.notes;
                if (hz <= 0) {
                    continue;
                }
                // Octaves aside, within a little more than a quarter tone: struck bars and bells
                // pull the measured pitch off their tuning, a wrong note lies a semitone away.
                const double semitones = 12 * std::log2(hz / AudioAnalysis::Frequency(note.key));
                const double off = std::abs(semitones - 12 * std::round(semitones / 12));
                if (off < kPitchTolerance) {
                    ++verdict.pitchesHeard;
                } else {
                    ++verdict.pitchesWrong;
                }
            }
        }
        verdicts.push_back(verdict);
    }
    for (const ClipSpec& clip : song.stems) {
        verdicts.push_back(JudgeClip(ReadClip(folder, clip), clip, song.RoundSeconds()));
    }
    verdicts.push_back(JudgeClip(ReadClip(folder, song.menu), song.menu, song.MenuSeconds()));
    verdicts.push_back(
        JudgeClip(ReadClip(folder, song.menuBackground), song.menuBackground, song.MenuSeconds()));
    return verdicts;
}

std::string SongJudge::Describe(const ClipVerdict& v) {
    char text[256];
    const double decibels = v.peak > 0 ? 20 * std::log10(v.peak) : -200;
    const double rms = v.rms > 0 ? 20 * std::log10(v.rms) : -200;
    std::snprintf(text, sizeof text,
                  "%-16s %8.3f s (want %8.3f)  peak %6.1f dBFS  rms %6.1f dBFS  seam %5.2f", v.file.c_str(),
                  v.seconds, v.expectedSeconds, decibels, rms, v.seamRatio);
    std::string line = text;
    if (v.notes > 0) {
        std::snprintf(text, sizeof text, "  pitches %d/%d heard, %d wrong", v.pitchesHeard, v.notes,
                      v.pitchesWrong);
        line += text;
    }
    return line;
}

}  // namespace Mellop::Render
