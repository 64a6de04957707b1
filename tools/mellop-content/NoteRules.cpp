/*
 * Checks the parsed notes of a song, track by track, and reports each breach through the context
 * without stopping at the first. Two limits computed once, the earliest start and the closest gap,
 * serve every track. A track without notes is left out of the time checks, and a last step
 * compares the ends of tracks 0 and 1 to see whether the song can end.
 */
#include "NoteRules.h"

#include <algorithm>
#include <string>

namespace Mellop::Core {

namespace {

std::string NoteField(std::size_t note) {
    return "tracks[0]." + Indexed("notes", note) + ".time";
}

}  // namespace

void NoteRules::Check(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    const double earliest = context.longestLookAhead + CheckContext::LatencyMargin;
    // Note times are song seconds, and a frame covers more of them when the song plays faster: at
    // pitch 2 one frame spans two FrameSeconds of the song.
    const double closest = CheckContext::FrameSeconds * facts.highestPitch;
    // The two lists can differ in length, so only indexes valid in both are visited.
    const std::size_t count = std::min(track.parsedTrack.size(), track.noteTracks.size());
    for (std::size_t t = 0; t < count; ++t) {
        const ParsedMidi& parsed = track.parsedTrack[t];
        if (parsed.tracks.empty()) {
            continue;  // the loader has said why
        }
        const std::string file = facts.NoteFile(t);
        const std::vector<ParsedMidiNote>& notes = parsed.tracks[0].notes;
        if (notes.empty()) {
            context.Problem(
                file, "tracks[0].notes",
                "is empty: note track " + std::to_string(t) + " of " + facts.file + " needs notes");
            continue;
        }
        if (notes.front().time <= earliest) {
            context.Problem(file, NoteField(0),
                            "the first note at " + Seconds(notes.front().time) + " must come after " +
                                Seconds(earliest) + " (the longest look-ahead, " +
                                Seconds(context.longestLookAhead) + ", and the latency margin)");
        }
        // roundSeconds is 0 when the base track could not be measured, and the end of the round is
        // then not checked.
        if (facts.roundSeconds > 0 && notes.back().time + CheckContext::LatencyMargin >= facts.roundSeconds) {
            context.Problem(file, NoteField(notes.size() - 1),
                            "the last note at " + Seconds(notes.back().time) + " must land " +
                                Seconds(CheckContext::LatencyMargin) + " before the round ends at " +
                                Seconds(facts.roundSeconds));
        }
        for (std::size_t i = 1; i < notes.size(); ++i) {
            // Widened before subtracting, so the gap is not rounded to single precision. Two notes
            // at the same time give 0, which is too close rather than out of order.
            const double gap = static_cast<double>(notes[i].time) - notes[i - 1].time;
            if (gap < 0) {
                context.Problem(file, NoteField(i), "notes are not in ascending time");
            } else if (gap <= closest) {
                context.Problem(
                    file, NoteField(i),
                    Seconds(gap) + " after the note before; notes of one track must lie more than " +
                        Seconds(closest) + " apart (one frame at pitch " + Number(facts.highestPitch) + ")");
            }
        }
    }
    // The music manager's choice: track 1 holds the last note when its last note is at or after
    // the main track's.
    if (count >= 2 && !track.parsedTrack[0].tracks.empty() && !track.parsedTrack[1].tracks.empty() &&
        !track.parsedTrack[0].tracks[0].notes.empty() && !track.parsedTrack[1].tracks[0].notes.empty()) {
        const float last0 = track.parsedTrack[0].tracks[0].notes.back().time;
        const float last1 = track.parsedTrack[1].tracks[0].notes.back().time;
        const int lastNoteInTrack = last0 <= last1 ? 1 : 0;
        // Track 1 joins in the second round: with one round 1 > 0 is reported, with two rounds 1 >
        // 1 is not.
        if (lastNoteInTrack > facts.rounds - 1) {
            context.Problem(facts.NoteFile(1), NoteField(track.parsedTrack[1].tracks[0].notes.size() - 1),
                            "coin track 1 holds the song's last note but is not in play in a " +
                                std::to_string(facts.rounds) + "-round song, so the song never ends");
        }
    }
}

}  // namespace Mellop::Core
