#pragma once
// Names of keys: pitch names with octaves ("C#5", MIDI 60 = "C4") and the General MIDI percussion
// names that drum voices are written with.
#include <optional>
#include <string>
#include <string_view>

namespace Mellop::Render {

class Pitch {
public:
    // "C4" for 60, "F#5" for 78: sharps only, octave numbers with middle C in octave 4.
    static std::string Name(int key);
    // Pitch class of a letter a to g (any case) with an optional accidental '#' or 'b':
    // 0 for C, 11 for B; nothing for anything else.
    static std::optional<int> PitchClass(char letter, char accidental);
    // An absolute pitch such as "c5", "f#3" or "Bb2" (letter, optional accidental, octave).
    static std::optional<int> Parse(std::string_view text);
    // The percussion key of a drum name ("kick" 36, "snare" 38, "hat" 42, ...); nothing when unknown.
    static std::optional<int> DrumKey(std::string_view name);
};

}  // namespace Mellop::Render
