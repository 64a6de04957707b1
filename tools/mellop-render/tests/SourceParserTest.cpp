/*
 * Feeds short texts to the song and sound parsers and checks the parsed fields or the message of
 * the SourceError. Song cases start from kSong, which is valid, and Replace alters it in one
 * place; sound cases are written out whole. SongError and SoundsError turn either outcome into a
 * string for the tables. Adding or removing a line in kSong shifts the line numbers that the song
 * cases expect.
 */
#include "SourceParser.h"

#include <gtest/gtest.h>

#include "SourceError.h"

using namespace Mellop::Render;

namespace {

// A correct song of one bar, to be broken one way at a time.
const std::string kSong =
    "tempo 120\nbars 1\nmenubars 1\n"
    "voice a program=0\n    c4 d e f |\n"
    "voice b program=0\n    <c e>1 |\n"
    "base b\nnotes a\nmenu b\nmenubg b\n";

// Catches only SourceError, so another exception type fails the test instead of being compared as
// a message.
std::string SongError(const std::string& text) {
    try {
        SourceParser::ParseSong(text, "x.song");
    } catch (const SourceError& error) {
        return error.what();
    }
    return "no error";
}

std::string SoundsError(const std::string& text) {
    try {
        SourceParser::ParseSounds(text, "x.sounds");
    } catch (const SourceError& error) {
        return error.what();
    }
    return "no error";
}

// Changes the first occurrence only, in a copy, so kSong stays intact. `from` must occur in the
// text: otherwise find returns npos and replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

}  // namespace

TEST(SourceParser, ReadsASongsSettingsVoicesAndClips) {
    const SongSource song =
        SourceParser::ParseSong(Replace(kSong, "tempo 120", "title T\ntempo 90"), "x.song");
    EXPECT_EQ(song.title, "T");
    EXPECT_DOUBLE_EQ(song.tempo, 90);
    // Four beats at 90 beats a minute: 4 * 60 / 90, about 2.67 seconds.
    EXPECT_DOUBLE_EQ(song.RoundSeconds(), 4 * 60.0 / 90);
    // Stops here on a wrong count, before the voices are looked up and dereferenced.
    ASSERT_EQ(song.voices.size(), 2u);
    EXPECT_EQ(song.noteTracks.at(0).file, "a");
    EXPECT_EQ(song.FindVoice("a")->notes.size(), 4u);
    EXPECT_EQ(song.base.voices, std::vector<std::string>{"b"});
}

TEST(SourceParser, SongMistakesNameTheLineAndTheProblem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Replace(kSong, "tempo 120\n", ""), "a song needs 'tempo' and 'bars'"},
        {Replace(kSong, "tempo 120", "tempo fast"), "x.song:1: 'tempo' needs a number, not 'fast'"},
        {Replace(kSong, "c4 d e f |", "c4 d e"),
         "x.song:4: voice 'a' lasts 3 beats but note track 'a' lasts 4"},
        {Replace(kSong, "c4 d e f |", "c4 d <e g> f |"), "must play one note at a time; beat 2"},
        {Replace(kSong, "base b", "base b z"), "x.song:8: the base track names the unknown voice 'z'"},
        {Replace(kSong, "base b", "base b\nvoice c\n    c1 |"),
         "x.song:9: voice 'c' is not used by any clip"},
        {Replace(kSong, "menubg b", "menubg b\nstem base b"), "clip name 'base' is used twice"},
        {Replace(kSong, "tempo", "temp"), "x.song:1: unknown directive 'temp'"},
        {Replace(kSong, "program=0\n    c4", "volume=3\n    c4"),
         "x.song:4: unknown setting 'volume' for 'voice'"},
        {"    c4\n" + kSong, "x.song:1: music outside a voice"},
        {Replace(kSong, "bars 1", "bars 1\nbars 2"), "x.song:3: 'bars' is given twice"},
        {Replace(kSong, "notes a\n", ""), "a song needs 'base', 'notes', 'menu', 'menubg'"},
        {Replace(kSong, "c4 d e f |", "c4 d e | f"), "x.song:5: bar check: 3 beats into bar 1"},
    };
    for (const auto& [text, message] : cases) {
        const std::string error = SongError(text);
        // A part of the message is enough, and the output shows both texts because the table has
        // no case names.
        EXPECT_NE(error.find(message), std::string::npos)
            << "expected \"" << message << "\", got \"" << error << "\"";
    }
}

TEST(SourceParser, ReadsSoundsWithTheirVoicesAndLayers) {
    // The second sound mixes both kinds of content: the unindented 'noise' line ends the music of
    // voice v and becomes a layer of the same sound.
    const SoundsSource sounds = SourceParser::ParseSounds(
        "sound ping peak=0.5\n"
        "tone wave=square from=880 to=440 at=0.1 every=0.2 count=3 decay=0.1\n"
        "sound loop tempo=100 bars=1\n"
        "voice v program=9\n    c1 |\n"
        "noise filter=low from=500\n",
        "x.sounds");
    // The references below index both sounds, so a wrong count must end the test first.
    ASSERT_EQ(sounds.sounds.size(), 2u);
    const SoundSource& ping = sounds.sounds[0];
    EXPECT_DOUBLE_EQ(ping.peak, 0.5);
    ASSERT_EQ(ping.layers.size(), 1u);
    EXPECT_EQ(ping.layers[0].wave, EffectLayer::Wave::Square);
    EXPECT_EQ(ping.layers[0].count, 3);
    EXPECT_DOUBLE_EQ(ping.layers[0].to, 440);
    const SoundSource& loop = sounds.sounds[1];
    EXPECT_EQ(loop.bars, 1);
    EXPECT_EQ(loop.voices.size(), 1u);
    EXPECT_EQ(loop.layers.at(0).filter, EffectLayer::Filter::Low);
    // 'to' was left out of the noise line, so it takes the value of 'from'.
    EXPECT_DOUBLE_EQ(loop.layers.at(0).to, 500) << "without 'to' the frequency holds";
}

TEST(SourceParser, SoundMistakesNameTheLineAndTheProblem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tone from=440\n", "x.sounds:1: 'tone' before the first 'sound'"},
        {"sound a\nsound b\ntone\n", "x.sounds:1: sound 'a' has neither voices nor layers"},
        {"sound a\ntone count=3\n", "x.sounds:2: 'count' above 1 needs 'every'"},
        {"sound a\ntone wave=pulse\n", "'wave' is sine, triangle, square or saw, not 'pulse'"},
        {"sound a\ntone from=5\n", "'from' must lie in [10, 20000], not 5"},
        {"sound a\ntone\nsound a\ntone\n", "x.sounds:3: sound 'a' is given twice"},
        {"sound a bars=1\nvoice v\n    c2\n", "lasts 2 beats but sound 'a' lasts 4"},
        {"sound a\nchord\n", "unknown directive 'chord'"},
    };
    // Each text is parsed on its own, so a sound name used in one case does not count as a
    // duplicate in the next.
    for (const auto& [text, message] : cases) {
        const std::string error = SoundsError(text);
        EXPECT_NE(error.find(message), std::string::npos)
            << "expected \"" << message << "\", got \"" << error << "\"";
    }
}
