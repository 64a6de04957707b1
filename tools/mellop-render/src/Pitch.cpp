/*
 * Converts between MIDI keys and written names. A pitch is arithmetic: the letter and accidental
 * give a class from 0 to 11 and the octave adds twelves, while drum names are looked up in a
 * table. Text that fits no name gives an empty optional, so reporting the mistake is left to the
 * caller.
 */
#include "Pitch.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace Mellop::Render {

namespace {

// Indexed by pitch class, so the order must run upwards from C.
constexpr std::array<const char*, 12> kSharpNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};

// General MIDI percussion keys (channel 10) by the names our drum voices use.
constexpr std::array<std::pair<std::string_view, int>, 52> kDrums = {{
    {"k", 36},       {"s", 38},      {"h", 42},      {"o", 46},       {"p", 44},      {"c", 49},
    {"kickb", 35},   {"kick", 36},   {"rim", 37},    {"snare", 38},   {"clap", 39},   {"esnare", 40},
    {"tomf", 41},    {"hat", 42},    {"tomfh", 43},  {"phat", 44},    {"toml", 45},   {"ohat", 46},
    {"tomm", 47},    {"tomh", 48},   {"crash", 49},  {"tomhh", 50},   {"ride", 51},   {"china", 52},
    {"bell", 53},    {"tamb", 54},   {"splash", 55}, {"cowbell", 56}, {"crashb", 57}, {"vibra", 58},
    {"rideb", 59},   {"bongoh", 60}, {"bongol", 61}, {"congam", 62},  {"congah", 63}, {"congal", 64},
    {"timbh", 65},   {"timbl", 66},  {"agogoh", 67}, {"agogol", 68},  {"cabasa", 69}, {"maracas", 70},
    {"whistle", 71}, {"guiro", 73},  {"claves", 75}, {"woodh", 76},   {"woodl", 77},  {"cuica", 79},
    {"trim", 80},    {"tri", 81},    {"shaker", 82}, {"jingle", 83},
}};

}  // namespace

std::string Pitch::Name(int key) {
    // The remainder of a negative key is negative, so 12 is added and taken off again: key -1
    // gives -1, then 11, a B.
    const int pitchClass = ((key % 12) + 12) % 12;
    // Without its class the key is a multiple of 12 and the division is exact: 61 gives 60 / 12 -
    // 1 = 4.
    const int octave = (key - pitchClass) / 12 - 1;
    return std::string(kSharpNames[static_cast<std::size_t>(pitchClass)]) + std::to_string(octave);
}

std::optional<int> Pitch::PitchClass(char letter, char accidental) {
    // C D E F G A B as semitones above C.
    constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lower < 'a' || lower > 'g') {
        return std::nullopt;
    }
    int pitchClass = kFromA[static_cast<std::size_t>(lower - 'a')];
    if (accidental == '#') {
        pitchClass += 1;
    } else if (accidental == 'b') {
        pitchClass -= 1;
    } else if (accidental != '\0') {
        return std::nullopt;
    }
    // An accidental can step out of the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pitchClass + 12) % 12;
}

std::optional<int> Pitch::Parse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t pos = 1;
    char accidental = '\0';
    // Looked for from the second character on, so "b3" is a B and "bb3" a B flat.
    if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        accidental = text[pos++];
    }
    const auto pitchClass = PitchClass(text[0], accidental);
    if (!pitchClass || pos >= text.size()) {
        return std::nullopt;
    }
    int octave = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + pos, end, octave);
    // The number must reach the end of the text, so "c4x" is refused; a minus sign is accepted and
    // "c-1" is key 0.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    // The letter names the pitch class within its octave, so B#3 is C4 and Cb4 is B3.
    int key = (octave + 1) * 12 + *pitchClass;
    // The class has wrapped but the octave has not: B#3 comes to 48 + 0 and needs 12 more to be
    // 60, Cb4 comes to 60 + 11 and needs 12 less to be 59.
    if (accidental == '#' && *pitchClass == 0) {
        key += 12;
    } else if (accidental == 'b' && *pitchClass == 11) {
        key -= 12;
    }
    return key;
}

std::optional<int> Pitch::DrumKey(std::string_view name) {
    for (const auto& [drum, key] : kDrums) {
        if (drum == name) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace Mellop::Render
