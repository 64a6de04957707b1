/*
 * Walks a song that has been read in full, clip by clip in a fixed order, and reports a broken
 * rule through the reader with the line of the clip or voice concerned. Clip names gather in one
 * set on the way, which is how a clash between a note track and a stem is found. Unused voices are
 * looked for last, when the clips themselves have passed.
 */
#include "SongCheck.h"

#include <set>
#include <string>

#include "ClipVoices.h"

namespace Mellop::Render {

void SongCheck::Check(const SourceReader& reader, const SongSource& song) {
    // Four beats a bar, so 8 bars make a round of 32 beats.
    const double roundBeats = song.bars * 4.0;
    const double menuBeats = song.menuBars * 4.0;
    ClipVoices::Check(reader, song.voices, song.base, roundBeats, "the base track");
    // Taken from the start, since the base track and the menu loops are written under these names;
    // a stem called "menu" would land on the same file.
    std::set<std::string> files = {"base", "menu", "menu-bg"};
    for (const ClipSpec& clip : song.noteTracks) {
        ClipVoices::Check(reader, song.voices, clip, roundBeats, "note track '" + clip.file + "'");
        // The voice found by name is dereferenced straight away, so this has to follow the check
        // of the clip's voices.
        CheckNoteTrack(reader, *song.FindVoice(clip.file));
        if (!files.insert(clip.file).second) {
            reader.Fail(clip.line, "clip name '" + clip.file + "' is used twice");
        }
    }
    for (const ClipSpec& clip : song.stems) {
        ClipVoices::Check(reader, song.voices, clip, roundBeats, "stem '" + clip.file + "'");
        if (!files.insert(clip.file).second) {
            reader.Fail(clip.line, "clip name '" + clip.file + "' is used twice");
        }
    }
    ClipVoices::Check(reader, song.voices, song.menu, menuBeats, "the menu loop");
    ClipVoices::Check(reader, song.voices, song.menuBackground, menuBeats, "the menu background loop");
    CheckEveryVoiceUsed(reader, song);
}

void SongCheck::CheckNoteTrack(const SourceReader& reader, const Voice& voice) {
    for (std::size_t i = 1; i < voice.notes.size(); ++i) {
        const ScoreNote& before = voice.notes[i - 1];
        // Notes are in time order, so comparing neighbours is enough. After a note at beat 2
        // lasting 1 beat the next may start at 3; the second note of a chord starts at 2 as well
        // and fails. The epsilon forgives rounding in the added-up lengths.
        if (voice.notes[i].beat < before.beat + before.beats - ClipVoices::Epsilon) {
            reader.Fail(voice.line, "note track '" + voice.name + "' must play one note at a time; beat " +
                                        SourceReader::Short(voice.notes[i].beat) +
                                        " overlaps the note before");
        }
    }
}

void SongCheck::CheckEveryVoiceUsed(const SourceReader& reader, const SongSource& song) {
    // A set, because several clips may mix the same voice.
    std::set<std::string> used;
    for (const ClipSpec* clip : {&song.base, &song.menu, &song.menuBackground}) {
        used.insert(clip->voices.begin(), clip->voices.end());
    }
    for (const auto* list : {&song.noteTracks, &song.stems}) {
        for (const ClipSpec& clip : *list) {
            used.insert(clip.voices.begin(), clip.voices.end());
        }
    }
    for (const Voice& voice : song.voices) {
        if (!used.contains(voice.name)) {
            reader.Fail(voice.line, "voice '" + voice.name + "' is not used by any clip");
        }
    }
}

}  // namespace Mellop::Render
