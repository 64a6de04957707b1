#include "platform/TextCase.h"

#include <array>
#include <cstdint>

namespace Mellop::Platform {
namespace {

// How a run of code points finds its capitals: by a fixed offset, or in pairs of capital and
// small letter, the capital on the even (or the odd) code point.
enum class Rule { Offset, PairEvenCapital, PairOddCapital };

struct CaseRange {
    char32_t first;
    char32_t last;
    Rule rule;
    std::int32_t offset = 0;
};

// The small letters of the Unicode tables in the blocks the game's font covers, lowest first.
constexpr std::array<CaseRange, 25> Ranges = {{
    {U'a', U'z', Rule::Offset, -0x20},
    {0x00E0, 0x00F6, Rule::Offset, -0x20},  // à to ö
    {0x00F8, 0x00FE, Rule::Offset, -0x20},  // ø to þ (not the division sign between)
    {0x0100, 0x012F, Rule::PairEvenCapital},
    {0x0132, 0x0137, Rule::PairEvenCapital},
    {0x0139, 0x0148, Rule::PairOddCapital},
    {0x014A, 0x0177, Rule::PairEvenCapital},
    {0x0179, 0x017E, Rule::PairOddCapital},
    {0x01A0, 0x01A1, Rule::PairEvenCapital},  // Vietnamese ơ
    {0x01AF, 0x01B0, Rule::PairOddCapital},   // Vietnamese ư
    {0x01DE, 0x01EF, Rule::PairEvenCapital},
    {0x01F8, 0x021F, Rule::PairEvenCapital},  // with Romanian ș and ț
    {0x0222, 0x0233, Rule::PairEvenCapital},
    {0x03AD, 0x03AF, Rule::Offset, -0x25},  // έ ή ί
    {0x03B1, 0x03C1, Rule::Offset, -0x20},  // α to ρ
    {0x03C3, 0x03CB, Rule::Offset, -0x20},  // σ to ϋ
    {0x03CD, 0x03CE, Rule::Offset, -0x3F},  // ύ ώ
    {0x0430, 0x044F, Rule::Offset, -0x20},  // а to я
    {0x0450, 0x045F, Rule::Offset, -0x50},  // ѐ to џ
    {0x0460, 0x0481, Rule::PairEvenCapital},
    {0x048A, 0x04BF, Rule::PairEvenCapital},
    {0x04C1, 0x04CE, Rule::PairOddCapital},
    {0x04D0, 0x052F, Rule::PairEvenCapital},
    {0x1E00, 0x1E95, Rule::PairEvenCapital},
    {0x1EA0, 0x1EFF, Rule::PairEvenCapital},  // Vietnamese
}};

struct Single {
    char32_t small;
    char32_t capital;
};

// Letters whose capitals lie outside their runs.
constexpr std::array<Single, 9> Singles = {{
    {0x00B5, 0x039C},  // micro sign: Greek mu
    {0x00FF, 0x0178},  // ÿ
    {0x0131, U'I'},    // dotless i
    {0x017F, U'S'},    // long s
    {0x0259, 0x018F},  // schwa
    {0x03AC, 0x0386},  // ά
    {0x03C2, 0x03A3},  // final sigma
    {0x03CC, 0x038C},  // ό
    {0x04CF, 0x04C0},  // palochka
}};

constexpr char32_t SharpS = 0x00DF;
constexpr char32_t Invalid = 0xFFFFFFFF;

// The code point at `at`, moving `at` past it; Invalid (one byte consumed) for a byte that does not
// start a well-formed sequence.
char32_t Decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++at;
        return Invalid;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return Invalid;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(at + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return Invalid;
        }
        c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> Least = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Least[static_cast<std::size_t>(length)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return Invalid;
    }
    at += static_cast<std::size_t>(length);
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char32_t TextCase::UpperLetter(char32_t c) {
    for (const Single& s : Singles) {
        if (s.small == c) {
            return s.capital;
        }
    }
    for (const CaseRange& r : Ranges) {
        if (c < r.first || c > r.last) {
            continue;
        }
        switch (r.rule) {
            case Rule::Offset:
                return static_cast<char32_t>(static_cast<std::int32_t>(c) + r.offset);
            case Rule::PairEvenCapital:
                return (c % 2 == 1) ? c - 1 : c;
            case Rule::PairOddCapital:
                return (c % 2 == 0) ? c - 1 : c;
        }
    }
    return c;
}

std::string TextCase::Upper(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t c = Decode(text, at);
        if (c == Invalid) {
            out.append(text.substr(start, at - start));
        } else if (c == SharpS) {
            out.append("SS");
        } else {
            Encode(UpperLetter(c), out);
        }
    }
    return out;
}

}  // namespace Mellop::Platform
