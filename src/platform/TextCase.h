#pragma once
// Capitals of a text, letter by letter: UTF-8 in, UTF-8 out. Every letter the game's font has a
// capital for is mapped (Latin-1, Latin Extended-A and the accented Latin the font carries, Greek
// and Cyrillic), so "Frère Jacques" reads "FRÈRE JACQUES" and "Grüße" reads "GRÜSSE": the sharp s
// becomes "SS", as German writes it in capitals. Everything else, including bytes that are not
// UTF-8, is kept as it is.
#include <string>
#include <string_view>

namespace Mellop::Platform {

class TextCase {
public:
    static std::string Upper(std::string_view text);
    // The capital of one code point (itself when it has none of its own); the sharp s, whose
    // capital is two letters, is the one that Upper writes as "SS".
    static char32_t UpperLetter(char32_t c);
};

}  // namespace Mellop::Platform
