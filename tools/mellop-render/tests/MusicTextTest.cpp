/*
 * Checks pitch names and the music text parser by reading short phrases and comparing keys, beats,
 * velocities and gates, or the text of the error. Read runs the parser on a single line, Keys
 * flattens the notes into one string so that a whole phrase compares at once, and Error turns a
 * thrown SourceError into its message.
 */
#include "MusicText.h"

#include <gtest/gtest.h>

#include "Pitch.h"
#include "SourceError.h"

using namespace Mellop::Render;

namespace {

MusicText::Result Read(const std::string& text, bool drums = false, int windowStart = 72) {
    MusicText::Options options;
    options.file = "test.song";
    options.drums = drums;
    options.windowStart = windowStart;
    return MusicText::Parse({{7, text}}, options);
}

std::string Keys(const MusicText::Result& result) {
    std::string out;
    for (const ScoreNote& note : result.notes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += Pitch::Name(note.key);
    }
    return out;
}

// Text that parses gives "no error", which contains none of the expected messages, so a mistake
// the parser accepts fails its case.
std::string Error(const std::string& text, bool drums = false) {
    try {
        Read(text, drums);
    } catch (const SourceError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST(Pitch, NamesAndParsesKeys) {
    EXPECT_EQ(Pitch::Name(60), "C4");
    EXPECT_EQ(Pitch::Name(78), "F#5");
    EXPECT_EQ(Pitch::Name(21), "A0");
    EXPECT_EQ(Pitch::Parse("c5"), 72);
    EXPECT_EQ(Pitch::Parse("Bb2"), 46);
    // An accidental may cross the octave border: b#3 is 59 + 1 = 60 and cb4 is 60 - 1 = 59.
    EXPECT_EQ(Pitch::Parse("b#3"), 60);
    EXPECT_EQ(Pitch::Parse("cb4"), 59);
    EXPECT_EQ(Pitch::Parse("h4"), std::nullopt);
    EXPECT_EQ(Pitch::Parse("c"), std::nullopt);
    EXPECT_EQ(Pitch::DrumKey("snare"), 38);
    EXPECT_EQ(Pitch::DrumKey("k"), 36);
    EXPECT_EQ(Pitch::DrumKey("guitar"), std::nullopt);
}

TEST(MusicText, LettersFallInTheOctaveWindowAndMarksLeaveIt) {
    EXPECT_EQ(Keys(Read("c d e f g a b")), "C5 D5 E5 F5 G5 A5 B5");
    // A window from 67 covers G4 to F#5, so c and d land in the octave above g, a and b.
    EXPECT_EQ(Keys(Read("g a b c d", false, 67)), "G4 A4 B4 C5 D5");
    // Each mark moves a note 12 keys from its place in the window: c'' is 72 + 24 = 96, C7. Names
    // come back with sharps, so bb reads A#5.
    EXPECT_EQ(Keys(Read("c' c, c'' f# bb eb,")), "C6 C4 C7 F#5 A#5 D#4");
    // The @g3 moves the window's start to G3 (55), and the next c is the first one above it, C4
    // (60).
    EXPECT_EQ(Keys(Read("c @g3 g c")), "C5 G3 C4");
}

TEST(MusicText, DurationsHoldUntilChangedAndDotsAndFactorsLengthen) {
    const auto result = Read("c4 d e8 f g4. a8 b2 c'1*2 r16 d'12 e' f'");
    // A quarter is one beat, so 1*2 is 4 * 2 = 8 beats, the dotted quarter 1.5 and a twelfth 4 /
    // 12. Notes without a number take the last one given.
    const std::vector<double> beats = {1, 1, 0.5, 0.5, 1.5, 0.5, 2, 8, 1.0 / 3, 1.0 / 3, 1.0 / 3};
    ASSERT_EQ(result.notes.size(), beats.size());
    double position = 0;
    for (std::size_t i = 0; i < beats.size(); ++i) {
        EXPECT_NEAR(result.notes[i].beats, beats[i], 1e-9) << i;
        EXPECT_NEAR(result.notes[i].beat, position, 1e-9) << i;
        position += beats[i] + (i == 7 ? 0.25 : 0);  // the sixteenth rest after the long c'
    }
    EXPECT_NEAR(result.lengthBeats, position, 1e-9);
    // Two dots add a half and a quarter of the length: 2 + 1 + 0.5 = 3.5.
    EXPECT_NEAR(Read("c2.. d8").notes[1].beat, 3.5, 1e-9);
}

TEST(MusicText, ChordsTiesRepeatsVelocityAndArticulation) {
    const auto chords = Read("<c e g>2 <c f a>2");
    EXPECT_EQ(Keys(chords), "C5 E5 G5 C5 F5 A5");
    EXPECT_DOUBLE_EQ(chords.notes[3].beat, 2);

    // The tied c sounds once for three beats; the e of the second chord starts anew.
    const auto tied = Read("<c g>2~ <c e>4 r4");
    ASSERT_EQ(tied.notes.size(), 3u);
    EXPECT_EQ(Keys(tied), "C5 G5 E5");
    EXPECT_DOUBLE_EQ(tied.notes[0].beats, 3);
    // The g has no partner in the second chord, so it keeps its own two beats.
    EXPECT_DOUBLE_EQ(tied.notes[1].beats, 2);
    // Held to 0.9 of the last part: 2 + 0.9 beats of 3.
    EXPECT_NEAR(tied.notes[0].gate, 2.9 / 3, 1e-9);

    // The inner group doubles e and the outer one repeats all four eighths: 8 * 0.5 = 4 beats, a
    // full bar at the bar check. That puts f and g at indexes 8 and 9.
    const auto repeated = Read("(c8 d (e)x2)x2 | v60 f4- g!");
    EXPECT_EQ(Keys(repeated), "C5 D5 E5 E5 C5 D5 E5 E5 F5 G5");
    EXPECT_EQ(repeated.notes[8].velocity, 60);
    // The '-' halves the gate of 0.9.
    EXPECT_NEAR(repeated.notes[8].gate, 0.45, 1e-9);
    // The '!' lifts g above the v60 in force, while notes before v60 keep the starting velocity of
    // 90.
    EXPECT_EQ(repeated.notes[9].velocity, 80);
    EXPECT_EQ(repeated.notes[0].velocity, 90);
}

TEST(MusicText, DrumVoicesReadDrumNames) {
    const auto result = Read("<k h>8 h <s h> rim r ride", true);
    ASSERT_EQ(result.notes.size(), 7u);
    EXPECT_EQ(result.notes[0].key, 36);
    EXPECT_EQ(result.notes[1].key, 42);
    EXPECT_EQ(result.notes[3].key, 38);
    EXPECT_EQ(result.notes[5].key, 37);
    EXPECT_EQ(result.notes[6].key, 51);
    // The rest takes time but makes no note: ride is the sixth eighth-note step, at 5 * 0.5 beats.
    EXPECT_DOUBLE_EQ(result.notes[6].beat, 2.5);
}

TEST(MusicText, MistakesNameTheLineAndWhatIsWrong) {
    // Each message is searched for as a part of the error, so most cases leave file and line
    // unchecked. In the last one each mark adds 12 to 72, which ends above 127, the highest MIDI
    // key.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"c4 d e | f", "test.song:7: bar check: 3 beats into bar 1"},
        {"c4 x", "'x' is not a note"},
        {"<c e g", "a chord '<' is not closed"},
        {"c4 >", "'>' without a chord"},
        {"(c d)", "a group must end with ')xN'"},
        {"c d)x2", "')' without a group"},
        {"(c d", "a group '(' is not closed"},
        {"c4~ d", "a tie has no following note of the same key ('C5')"},
        {"c4~ r", "a tie into a rest"},
        {"c4~", "has no note to tie to"},
        {"c0", "at least 1"},
        {"c. d", "dots and factors need a duration number"},
        {"v200 c", "must be v1 to v127"},
        {"<c4 e>", "a chord note takes no duration"},
        {"c4?", "unexpected '?'"},
        {"c''''''", "outside the MIDI keys"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_NE(Error(text).find(message), std::string::npos) << text << " gave " << Error(text);
    }
    EXPECT_NE(Error("k guitar", true).find("unknown drum 'guitar'"), std::string::npos);
}
