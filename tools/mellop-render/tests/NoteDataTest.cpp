/*
 * Compares generated note texts character by character with stored JSON files, for the small
 * golden song and for the songs under content/songs, and checks key bytes of the MIDI file made
 * from the golden song. ReadSong parses a source and SongSources finds the sources to check. A
 * change to a song or to the JSON format fails here until the stored texts are written anew.
 */
#include "NoteData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "MidiFile.h"
#include "SourceParser.h"
#include "TestPaths.h"

using namespace Mellop::Render;
namespace fs = std::filesystem;

namespace {

SongSource ReadSong(const fs::path& path) {
    return SourceParser::ParseSong(SourceParser::ReadFile(path.string()), path.string());
}

// Looks one folder deep for .song files. Directory order is unspecified, so the sort gives the
// same order of checks on each machine.
std::vector<fs::path> SongSources() {
    std::vector<fs::path> sources;
    for (const auto& folder : fs::directory_iterator(Paths::SourceDir() / "content/songs")) {
        if (folder.is_directory()) {
            for (const auto& file : fs::directory_iterator(folder.path())) {
                if (file.path().extension() == ".song") {
                    sources.push_back(file.path());
                }
            }
        }
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

}  // namespace

TEST(NoteData, TheMiniSongGivesItsGoldenNoteTexts) {
    const SongSource song = ReadSong(Paths::Golden() / "mini.song");
    ASSERT_EQ(song.noteTracks.size(), 2u);
    for (const ClipSpec& track : song.noteTracks) {
        const std::string golden =
            SourceParser::ReadFile((Paths::Golden() / (track.file + ".json")).string());
        // A note track's `file` is both the name of its voice and the stem of its JSON file.
        EXPECT_EQ(NoteData::Json(*song.FindVoice(track.file), song.SecondsPerBeat()), golden) << track.file;
    }
}

TEST(NoteData, EverySongsCommittedNoteTextsAreCurrent) {
    const std::vector<fs::path> sources = SongSources();
    // Without this minimum an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GE(sources.size(), 8u);
    for (const fs::path& source : sources) {
        const SongSource song = ReadSong(source);
        for (const ClipSpec& track : song.noteTracks) {
            const fs::path committed = source.parent_path() / (track.file + ".json");
            // Ends the test here, before ReadFile is asked for a missing file.
            ASSERT_TRUE(fs::exists(committed)) << committed;
            EXPECT_EQ(NoteData::Json(*song.FindVoice(track.file), song.SecondsPerBeat()),
                      SourceParser::ReadFile(committed.string()))
                << committed << " is stale: run `cmake --build build --target song-notes`";
        }
    }
}

TEST(MidiFile, TheMiniSongEncodesATempoTrackAndOneTrackPerVoice) {
    const SongSource song = ReadSong(Paths::Golden() / "mini.song");
    const std::vector<unsigned char> bytes =
        MidiFile::Encode({song.FindVoice("tune"), song.FindVoice("kit")}, song.tempo);
    // The MIDI header chunk takes 14 bytes, and the fixed indexes below read inside it.
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MThd");
    EXPECT_EQ(bytes[9], 1);   // format 1
    EXPECT_EQ(bytes[11], 3);  // the tempo track and two voices
    // MIDI stores numbers with the high byte first.
    EXPECT_EQ((bytes[12] << 8) | bytes[13], MidiFile::kTicksPerBeat);
    // 500000 microseconds a beat is 120 beats per minute.
    const std::vector<unsigned char> tempo = {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    // FF 51 03 opens a tempo event with three data bytes, and 07 A1 20 is 500000 in hexadecimal.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tempo.begin(), tempo.end()), bytes.end());
    // The tune's seven notes start on channel 0; the kit plays on the drum channel (10th).
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x90), 7);
    // 0x99 is a note-on for channel index 9. The count runs over raw bytes, so a delta time with
    // the same value would add to it and still meet this lower bound.
    EXPECT_GE(std::count(bytes.begin(), bytes.end(), 0x99), 5);
}
