/*
 * Reads music written as text and produces timed notes and a total length in beats. Tokenize cuts
 * the lines into words and marks, Expand writes out repeated groups, and Run then walks the flat
 * list once, sending single notes and chords alike through Play. Position, duration, velocity,
 * pitch window and open ties are running state that each token may use or change, so tokens must
 * be handled strictly in order. Every token keeps its source line, and an error is thrown as a
 * SourceError for the line being read.
 */
#include "MusicText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "Pitch.h"
#include "SourceError.h"

namespace Mellop::Render {

namespace {

constexpr double kBeatsPerBar = 4.0;
constexpr double kStaccatoGate = 0.45;
constexpr int kAccent = 20;
// Bar positions are sums of fractions such as 1/3 beat, so they may miss a whole bar by a rounding
// error.
constexpr double kEpsilon = 1e-9;

struct Token {
    std::string text;
    int line = 0;
};

bool IsSpecial(char c) {
    return c == '<' || c == '>' || c == '(' || c == ')' || c == '|';
}

// The text "<c e>4.~ (d)x3" becomes the tokens "<", "c", "e", ">4.~", "(", "d" and ")x3". A
// percent sign ends the line's music, and a word never runs on into the next line.
std::vector<Token> Tokenize(const std::vector<SourceLine>& lines) {
    std::vector<Token> tokens;
    for (const SourceLine& line : lines) {
        std::string current;
        // Empty words are dropped here, so later code may read text[0] of a token without a check.
        auto flush = [&] {
            if (!current.empty()) {
                tokens.push_back({current, line.number});
                current.clear();
            }
        };
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char c = line.text[i];
            if (c == '%') {
                break;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                flush();
            } else if (c == '<' || c == '(' || c == '|') {
                flush();
                tokens.push_back({std::string(1, c), line.number});
            } else if (c == '>' || c == ')') {
                // A closing mark carries its suffix: ">4.~" (chord duration), ")x3" (repeat count).
                flush();
                current.push_back(c);
                while (i + 1 < line.text.size() && !IsSpecial(line.text[i + 1]) &&
                       !std::isspace(static_cast<unsigned char>(line.text[i + 1])) &&
                       line.text[i + 1] != '%') {
                    current.push_back(line.text[++i]);
                }
                flush();
            } else {
                current.push_back(c);
            }
        }
        flush();
    }
    return tokens;
}

// Holds the state of one pass through the music. Run moves the result out at its end, so an object
// serves for one run only.
class Interpreter {
public:
    Interpreter(const MusicText::Options& options) : options_(options), windowStart_(options.windowStart) {}

    MusicText::Result Run(const std::vector<Token>& raw) {
        std::size_t index = 0;
        // Groups are written out before anything is played, so state carries from one repeat into
        // the next: at the start of a piece "(c d8)x2" lasts 1 + 0.5 + 0.5 + 0.5 beats, the second
        // c taking over the eighth.
        const std::vector<Token> tokens = Expand(raw, index, 0);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            line_ = token.line;
            if (token.text == "|") {
                CheckBar();
            } else if (token.text == "<") {
                std::vector<int> keys;
                ++i;
                while (i < tokens.size() && tokens[i].text[0] != '>') {
                    line_ = tokens[i].line;
                    keys.push_back(ChordKey(tokens[i].text));
                    ++i;
                }
                if (i >= tokens.size()) {
                    Fail("a chord '<' is not closed with '>'");
                }
                if (keys.empty()) {
                    Fail("an empty chord");
                }
                line_ = tokens[i].line;
                // Position 1 skips the '>' itself, leaving the chord's duration and marks to be
                // read.
                Play(keys, tokens[i].text, 1);
            } else if (token.text[0] == '>') {
                Fail("'>' without a chord to close");
            } else {
                Word(token.text);
            }
        }
        if (!pendingTies_.empty()) {
            Fail("a tie at the end of the music has no note to tie to");
        }
        std::stable_sort(result_.notes.begin(), result_.notes.end(),
                         [](const ScoreNote& a, const ScoreNote& b) { return a.beat < b.beat; });
        // The length is the final position rather than the end of the last note, so rests at the
        // end count.
        result_.lengthBeats = position_;
        return std::move(result_);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw SourceError(options_.file, line_, message);
    }

    // Expands "( ... )xN" groups by repeating their tokens.
    std::vector<Token> Expand(const std::vector<Token>& raw, std::size_t& index, int depth) {
        std::vector<Token> out;
        while (index < raw.size()) {
            const Token& token = raw[index++];
            line_ = token.line;
            if (token.text == "(") {
                // The index is shared with the nested call, which returns just after reading its
                // closing mark; that mark is therefore at index - 1. Input that ends too early has
                // already failed inside the call. Nesting multiplies: "((c)x2 d)x3" gives nine
                // tokens.
                std::vector<Token> inner = Expand(raw, index, depth + 1);
                const Token& close = raw[index - 1];
                int count = 0;
                if (close.text.size() < 3 || close.text[1] != 'x' || !ReadInt(close.text.substr(2), count) ||
                    count < 1) {
                    line_ = close.line;
                    Fail("a group must end with ')xN', N a repeat count of at least 1, not '" + close.text +
                         "'");
                }
                for (int n = 0; n < count; ++n) {
                    out.insert(out.end(), inner.begin(), inner.end());
                }
            } else if (token.text[0] == ')') {
                if (depth == 0) {
                    Fail("')' without a group to close");
                }
                return out;
            } else {
                out.push_back(token);
            }
        }
        if (depth > 0) {
            Fail("a group '(' is not closed");
        }
        return out;
    }

    // Accepts digits only, and at most six of them, so std::stoi cannot overflow. The value is
    // left as it was on failure.
    static bool ReadInt(const std::string& text, int& value) {
        if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            return false;
        }
        value = std::stoi(text);
        return true;
    }

    void CheckBar() {
        const double intoBar = std::fmod(position_, kBeatsPerBar);
        // Both sides of the bar line are tested, because a position slightly short of it leaves a
        // remainder near 4, not near 0. Position 5.5 fails as 1.5 beats into bar 2.
        if (intoBar > kEpsilon && kBeatsPerBar - intoBar > kEpsilon) {
            const int bar = static_cast<int>(std::floor(position_ / kBeatsPerBar)) + 1;
            Fail("bar check: " + Format(intoBar) + " beats into bar " + std::to_string(bar));
        }
    }

    // std::to_string writes six decimals, so 1.500000 is cut to 1.5 and 2.000000 to 2.
    static std::string Format(double beats) {
        std::string text = std::to_string(beats);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    // The order of the tests matters: a leading '@', a 'v' before a digit and an 'r' not followed
    // by a letter are taken first, and the rest must be a note or drum. The letter test leaves
    // drum names that begin with r intact.
    void Word(const std::string& text) {
        if (text[0] == '@') {
            const auto key = Pitch::Parse(text.substr(1));
            if (!key) {
                Fail("'" + text + "' does not name a pitch such as @g4");
            }
            windowStart_ = *key;
            return;
        }
        if (text[0] == 'v' && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1]))) {
            int velocity = 0;
            if (!ReadInt(text.substr(1), velocity) || velocity < 1 || velocity > 127) {
                Fail("velocity '" + text + "' must be v1 to v127");
            }
            velocity_ = velocity;
            return;
        }
        if (text[0] == 'r' && (text.size() == 1 || !std::isalpha(static_cast<unsigned char>(text[1])))) {
            std::size_t pos = 1;
            // A written rest length also becomes the default for what follows, so a plain c after
            // r8 is an eighth.
            const double beats = Duration(text, pos);
            if (pos != text.size()) {
                Fail("a rest takes no marks: '" + text + "'");
            }
            if (!pendingTies_.empty()) {
                Fail("a tie into a rest");
            }
            position_ += beats;
            return;
        }
        std::size_t pos = 0;
        const int key = options_.drums ? DrumName(text, pos) : NoteKey(text, pos);
        Play({key}, text, pos);
    }

    int ChordKey(const std::string& text) {
        std::size_t pos = 0;
        const int key = options_.drums ? DrumName(text, pos) : NoteKey(text, pos);
        if (pos != text.size()) {
            Fail("a chord note takes no duration or marks: '" + text + "'; write them after '>'");
        }
        return key;
    }

    // Takes the leading lowercase letters as the name and leaves pos on the first character after
    // them, where Play goes on with the duration.
    int DrumName(const std::string& text, std::size_t& pos) {
        while (pos < text.size() && std::islower(static_cast<unsigned char>(text[pos]))) {
            ++pos;
        }
        const std::string name = text.substr(0, pos);
        const auto key = Pitch::DrumKey(name);
        if (!key) {
            Fail("unknown drum '" + name + "'");
        }
        return *key;
    }

    // Picks the one key of that pitch class among the twelve from windowStart_ upwards. With
    // windowStart_ at 67, class 7 gives 67, class 0 gives 67 + 5 = 72 and class 6 gives 78.
    int NoteKey(const std::string& text, std::size_t& pos) {
        char accidental = '\0';
        pos = 1;
        // Only the second character can be an accidental, so "b" is the note b and "bb" is b flat.
        if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
            accidental = text[pos++];
        }
        const auto pitchClass = Pitch::PitchClass(text[0], accidental);
        if (!pitchClass || !std::islower(static_cast<unsigned char>(text[0]))) {
            Fail("'" + text + "' is not a note (a to g), rest, chord or mark");
        }
        const int windowClass = ((windowStart_ % 12) + 12) % 12;
        int key = windowStart_ + ((*pitchClass - windowClass) + 12) % 12;
        while (pos < text.size() && (text[pos] == '\'' || text[pos] == ',')) {
            key += text[pos++] == '\'' ? 12 : -12;
        }
        // The range is checked after the octave marks, so a mark can bring a key back inside it.
        if (key < 0 || key > 127) {
            Fail("'" + text + "' lies outside the MIDI keys");
        }
        return key;
    }

    // Reads an optional duration at pos: digits, dots and a "*M" factor. Without digits the
    // duration of the previous note holds.
    double Duration(const std::string& text, std::size_t& pos) {
        const std::size_t start = pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            ++pos;
        }
        if (pos == start) {
            if (pos < text.size() && (text[pos] == '.' || text[pos] == '*')) {
                Fail("dots and factors need a duration number: '" + text + "'");
            }
            // The remembered duration includes dots and factor, so a bare note after a dotted
            // quarter lasts 1.5 beats too.
            return duration_;
        }
        int divisor = 0;
        if (!ReadInt(text.substr(start, pos - start), divisor) || divisor < 1) {
            Fail("duration in '" + text + "' must be a whole number of at least 1");
        }
        // A quarter is one beat, and the divisor need not be a power of two: 12 gives a third of a
        // beat.
        double beats = 4.0 / divisor;
        double extra = beats / 2;
        // Each dot adds half of what the one before it added: "2.." is 2 + 1 + 0.5 = 3.5 beats. A
        // factor then multiplies the dotted length.
        while (pos < text.size() && text[pos] == '.') {
            beats += extra;
            extra /= 2;
            ++pos;
        }
        if (pos < text.size() && text[pos] == '*') {
            const std::size_t factorStart = ++pos;
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                ++pos;
            }
            int factor = 0;
            if (!ReadInt(text.substr(factorStart, pos - factorStart), factor) || factor < 1) {
                Fail("factor in '" + text + "' must be a whole number of at least 1");
            }
            beats *= factor;
        }
        duration_ = beats;
        return beats;
    }

    // Plays the keys for the duration and marks written in text from pos on.
    void Play(const std::vector<int>& keys, const std::string& text, std::size_t pos) {
        const double beats = Duration(text, pos);
        bool tie = false;
        bool staccato = false;
        bool accent = false;
        for (; pos < text.size(); ++pos) {
            switch (text[pos]) {
                case '~':
                    tie = true;
                    break;
                case '-':
                    staccato = true;
                    break;
                case '!':
                    accent = true;
                    break;
                default:
                    Fail("unexpected '" + std::string(1, text[pos]) + "' in '" + text + "'");
            }
        }
        const double gate = staccato ? kStaccatoGate : options_.gate;
        std::vector<std::pair<int, std::size_t>> nextTies;
        for (int key : keys) {
            auto tied = std::find_if(pendingTies_.begin(), pendingTies_.end(),
                                     [key](const auto& entry) { return entry.first == key; });
            std::size_t index = 0;
            if (tied != pendingTies_.end()) {
                // The key is already sounding: lengthen it, releasing as this last part says.
                ScoreNote& note = result_.notes[tied->second];
                // The earlier part sounds in full and only the new part is cut by its gate. One
                // beat tied to half a beat with gate 0.45 sounds for 1.225 of 1.5 beats, a gate of
                // about 0.82. The note keeps the velocity of its first part.
                const double held = note.beats + beats - (1 - gate) * beats;
                note.beats += beats;
                note.gate = held / note.beats;
                // The index must be read before the erase, which invalidates the iterator.
                index = tied->second;
                pendingTies_.erase(tied);
            } else {
                ScoreNote note;
                note.beat = position_;
                note.beats = beats;
                note.key = key;
                // The cap keeps an accent within MIDI's range: 120 + 20 becomes 127.
                note.velocity = std::min(127, velocity_ + (accent ? kAccent : 0));
                note.gate = gate;
                index = result_.notes.size();
                result_.notes.push_back(note);
            }
            if (tie) {
                nextTies.emplace_back(key, index);
            }
        }
        // A tied chord ties the keys that sound on; a tied single note must go on.
        if (!pendingTies_.empty() && !tieFromChord_) {
            Fail("a tie has no following note of the same key ('" + Pitch::Name(pendingTies_.front().first) +
                 "')");
        }
        pendingTies_ = std::move(nextTies);
        tieFromChord_ = keys.size() > 1;
        position_ += beats;
    }

    // Kept by reference, so the options must outlive the interpreter.
    const MusicText::Options& options_;
    MusicText::Result result_;
    int windowStart_;
    int line_ = 0;
    double position_ = 0;
    double duration_ = 1;  // a quarter note until a duration is written
    int velocity_ = 90;
    // Each entry is a key and the index of its note in result_.notes. An index stays valid when
    // that vector grows, where a pointer would not.
    std::vector<std::pair<int, std::size_t>> pendingTies_;
    bool tieFromChord_ = false;
};

}  // namespace

// A new interpreter for each call means no velocity, duration or tie carries over from one text to
// another. Lines without any music give no notes and a length of 0.
MusicText::Result MusicText::Parse(const std::vector<SourceLine>& lines, const Options& options) {
    Interpreter interpreter(options);
    return interpreter.Run(Tokenize(lines));
}

}  // namespace Mellop::Render
