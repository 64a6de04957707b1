/*
 * Checks the way from note text to ParsedMidi at two levels. FromJson handles one text and gives
 * back either the data or an empty optional with the reason in its error argument.
 * ProcessTrackData runs over the note texts of a song, collects one message for each that it can't
 * use, and keeps the results in step with the texts. The golden test compares a plain-text dump of
 * the parsed notes with a stored file.
 */
#include "core/ParsedMidi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BuildTree.h"
#include "core/TrackData.h"
#include "platform/Errors.h"

using namespace Mellop::Core;

namespace {
// A file that can't be opened gives an empty string and no error, so callers have to check for
// that themselves.
std::string ReadFile(const std::string& relative) {
    std::ifstream in(Mellop::BuildTree::SourceDir() / relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The golden file depends on this exact layout and on the stream's default six significant digits,
// so a change here needs a new golden file.
std::string Dump(const ParsedMidi& midi) {
    std::ostringstream out;
    for (std::size_t t = 0; t < midi.tracks.size(); ++t) {
        out << "track " << t << ": " << midi.tracks[t].notes.size() << " notes\n";
        for (const ParsedMidiNote& n : midi.tracks[t].notes) {
            out << "  time " << n.time << " duration " << n.duration << " velocity " << n.velocity
                << " name \"" << n.name << "\"\n";
        }
    }
    return out.str();
}
}  // namespace

TEST(ParsedMidi, ReadsTheNoteTextAsTheGoldenFileShows) {
    const std::string text = ReadFile("tests/core/golden/notes.json");
    // Without this a missing input file would look like a parsing failure.
    ASSERT_FALSE(text.empty());
    std::string error;
    const std::optional<ParsedMidi> midi = ParsedMidi::FromJson(text, error);
    ASSERT_TRUE(midi) << error;
    EXPECT_EQ(Dump(*midi), ReadFile("tests/core/golden/notes.parsed.txt"));
}

TEST(ParsedMidi, BadTextsAreRefusedWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON text"},
        {"[1, 2]", "the note data is not an object"},
        {R"({"tracks": {}})", "tracks is not an array"},
        {R"({"tracks": [3]})", "tracks[0] is not an object"},
        {R"({"tracks": [{"notes": [{"time": "soon"}]}]})", "tracks[0].notes[0].time is not a number"},
        {R"({"tracks": [{"notes": [{"name": 4}]}]})", "tracks[0].notes[0].name is not a string"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ParsedMidi::FromJson(text, error)) << text;
        // The reason carries the path to the first bad value, with indexes counted from zero.
        EXPECT_EQ(error, reason) << text;
    }
}

TEST(ParsedMidi, BufferAndAppending) {
    ParsedMidi midi;
    midi.CreateBuffer(2, 3);
    ASSERT_EQ(midi.tracks.size(), 2u);
    EXPECT_EQ(midi.tracks[1].notes.size(), 3u);
    // Notes made by CreateBuffer have a time of -1 until they are filled in.
    EXPECT_EQ(midi.tracks[1].notes[2].time, -1.0f);
    // Appends an empty track at index 2, which makes the next AddNote valid.
    midi.AddTrack();
    midi.AddNote(2, {1.0f, 0.5f, 1.0f, "C4"});
    EXPECT_EQ(midi.tracks[2].notes, (std::vector<ParsedMidiNote>{{1.0f, 0.5f, 1.0f, "C4"}}));
    // Index 3 equals the number of tracks; AddNote throws and does not grow the list.
    EXPECT_THROW(midi.AddNote(3, {}), Mellop::Platform::IndexOutOfRangeError);
}

TEST(ParsedMidi, ProcessTrackDataNamesTheSongAndTheNoteTrack) {
    TrackData track;
    track.assetName = "ode";
    // The second and fourth texts are readable JSON but yield no track, so they share a message;
    // the third fails in parsing.
    track.noteData = {R"({"tracks": [{"notes": [{"time": 2}]}]})", R"({"tracks": []})", "{oops",
                      R"({"x": 1})"};
    std::vector<std::string> errors;
    EXPECT_FALSE(track.ProcessTrackData(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"song \"ode\", note track 1: it has no first track",
                                                "song \"ode\", note track 2: not a JSON text",
                                                "song \"ode\", note track 3: it has no first track"}));
    // Entry i stays with note track i; a refused text drops nothing.
    ASSERT_EQ(track.parsedTrack.size(), 4u);
    EXPECT_EQ(track.parsedTrack[0].tracks[0].notes.size(), 1u);
    for (std::size_t i = 1; i < 4; ++i) {
        ASSERT_EQ(track.parsedTrack[i].tracks.size(), 1u);
        EXPECT_TRUE(track.parsedTrack[i].tracks[0].notes.empty());
    }

    // The second run must replace the earlier results: one text leaves one entry, not five.
    track.noteData.resize(1);
    errors.clear();
    EXPECT_TRUE(track.ProcessTrackData(errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(track.parsedTrack.size(), 1u);
}
