/*
 * Compares the measured lengths of a song's clips with what its music source or its bpm asks for,
 * and with each other. The base track comes first, because the note tracks and stems are then held
 * to its frames and sample rate. The two menu layers are handled the same way at the end, as a
 * pair of their own. A clip that gives no measure is skipped in the comparisons, so one bad clip
 * does not hide the problems of the others.
 */
#include "SongClipRules.h"

#include <cmath>
#include <exception>
#include <optional>

#include "ClipRules.h"
#include "SourceParser.h"

namespace Mellop::Core {

namespace {

// The round and menu lengths the song's music source asks for (songs/<name>/<name>.song), when
// the song is made from one.
struct Written {
    std::string file;
    double tempo = 0;
    double roundSeconds = 0;
    double menuSeconds = 0;
};

// No value comes back both when the song has no source and when its source fails to parse; just
// the failure is reported. The caller then falls back to whole bars at the record's bpm.
std::optional<Written> ReadSource(const TrackData& track, CheckContext& context) {
    const std::string file = "songs/" + track.assetName + "/" + track.assetName + ".song";
    if (!context.Exists(file)) {
        return std::nullopt;
    }
    // The parser signals errors by throwing. Catching them here turns a broken source into one
    // reported problem and lets the remaining checks run.
    try {
        const std::string path = (context.root / file).string();
        const Render::SongSource song =
            Render::SourceParser::ParseSong(Render::SourceParser::ReadFile(path), file);
        return Written{file, song.tempo, song.RoundSeconds(), song.MenuSeconds()};
    } catch (const std::exception& error) {
        context.Problem(file, "", error.what());
        return std::nullopt;
    }
}

// A whole number of bars at the tempo, at least one.
void ExpectWholeBars(const ClipMeasure& clip, float bpm, const std::string& path, const std::string& file,
                     const std::string& field, CheckContext& context) {
    // Written as a negation so that a NaN tempo is turned away along with 0 and negative ones,
    // before it is divided by.
    if (!(bpm > 0)) {
        return;
    }
    const double bar = 4 * 60.0 / bpm;
    // The nearest whole number of bars becomes the target. At 120 bpm a bar lasts 2 s, so a clip
    // of 15.9 s is 7.95 bars and is held to 8 bars, 16 s. A clip of 0.5 s would round to 0 bars
    // and is held to one.
    const double bars = std::max(1.0, std::round(clip.Seconds() / bar));
    ClipRules::ExpectLength(clip, bars * bar,
                            std::to_string(static_cast<int>(bars)) + " bars at the song's bpm", path, file,
                            field, context);
}

}  // namespace

void SongClipRules::Check(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    const std::optional<Written> source = ReadSource(track, context);
    // The small tolerance absorbs rounding between the tempo in the source and the one in the
    // record.
    if (source && std::abs(source->tempo - track.bpm) > 1e-3) {
        context.Problem(facts.file, "bpm",
                        "is " + Number(track.bpm) + ", but " + source->file + " is written at " +
                            Number(source->tempo) + " beats a minute");
    }

    const ClipMeasure* base = ClipRules::Playable(track.baseTrack, facts.file, "baseTrack", context);
    if (base != nullptr) {
        if (source) {
            ClipRules::ExpectLength(*base, source->roundSeconds, "a round of " + source->file,
                                    track.baseTrack, facts.file, "baseTrack", context);
        } else {
            ExpectWholeBars(*base, track.bpm, track.baseTrack, facts.file, "baseTrack", context);
        }
    }
    // A round clip keeps in step with the base loop: the same rate and the same frames.
    const auto roundClip = [&](const std::string& clip, const std::string& field) -> const ClipMeasure* {
        const ClipMeasure* measure = ClipRules::Playable(clip, facts.file, field, context);
        // Frames and rate are compared exactly, since even a small difference would add up as the
        // clips loop. Without a base measure there is nothing to compare with, and the clip is
        // just checked for being playable.
        if (measure != nullptr && base != nullptr &&
            (measure->frames != base->frames || measure->sampleRate != base->sampleRate)) {
            context.Problem(facts.file, field,
                            "\"" + clip + "\" lasts " + Seconds(measure->Seconds()) + " at " +
                                std::to_string(measure->sampleRate) + " Hz, the base track " +
                                Seconds(base->Seconds()) + " at " + std::to_string(base->sampleRate) +
                                " Hz: the voices of a round must stay together");
        }
        // Returned even after a mismatch, so the caller can still check where the clip starts to
        // sound.
        return measure;
    };
    for (std::size_t t = 0; t < track.noteTracks.size(); ++t) {
        const std::string field = Indexed("noteTracks", t);
        const ClipMeasure* clip = roundClip(track.noteTracks[t], field);
        if (clip == nullptr || t >= track.parsedTrack.size() || track.parsedTrack[t].tracks.empty() ||
            track.parsedTrack[t].tracks[0].notes.empty()) {
            continue;
        }
        const double firstNote = track.parsedTrack[t].tracks[0].notes.front().time;
        // Only sounding too early is a problem. With a first note at 2.00 s, a clip first loud at
        // 1.97 s is reported (1.97 + 0.02 is below 2.00), and one at 1.99 s passes.
        if (clip->firstLoud + AttackSlack < firstNote) {
            context.Problem(facts.file, field,
                            "\"" + track.noteTracks[t] + "\" sounds at " + Seconds(clip->firstLoud) +
                                ", before its first note at " + Seconds(firstNote) + " (" +
                                facts.NoteFile(t) + "): the clip and its notes disagree");
        }
    }
    for (std::size_t s = 0; s < track.stems.size(); ++s) {
        roundClip(track.stems[s].clip, Indexed("stems", s) + ".clip");
    }

    const ClipMeasure* menu = ClipRules::Playable(track.menuLoop, facts.file, "menuLoop", context);
    const ClipMeasure* menuBackground =
        ClipRules::Playable(track.menuBGLoop, facts.file, "menuBGLoop", context);
    if (menu != nullptr) {
        // A source that gives no menu length leaves the menu loop to the whole-bar rule, even
        // though the base track was held to the source.
        if (source && source->menuSeconds > 0) {
            ClipRules::ExpectLength(*menu, source->menuSeconds, "the menu loop of " + source->file,
                                    track.menuLoop, facts.file, "menuLoop", context);
        } else {
            ExpectWholeBars(*menu, track.bpm, track.menuLoop, facts.file, "menuLoop", context);
        }
    }
    if (menu != nullptr && menuBackground != nullptr &&
        (menu->frames != menuBackground->frames || menu->sampleRate != menuBackground->sampleRate)) {
        context.Problem(facts.file, "menuBGLoop",
                        "\"" + track.menuBGLoop + "\" lasts " + Seconds(menuBackground->Seconds()) +
                            ", the menu loop " + Seconds(menu->Seconds()) +
                            ": the two menu layers loop together");
    }
}

}  // namespace Mellop::Core
