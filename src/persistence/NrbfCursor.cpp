/*
 * Turns raw bytes into integers, text and typed values while moving pos_ forward. PrimitiveValue
 * picks the encoding by type and leaves the work to Unsigned, Utf8Char or LengthPrefixedString;
 * the latter two take their bytes through Text and then test them with IsUtf8. Errors noticed
 * after bytes were consumed go through FailAt, so that the offset names where the bad item begins
 * and not where the cursor now stands.
 */
#include "persistence/NrbfCursor.h"

#include <bit>

namespace Mellop::Core::Nrbf {

bool Cursor::IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte gives the number of continuation bytes and the top bits of the code
            // point. 0xC3 0xA9 starts with 3, then (3 << 6) | 0x29 makes 0xE9.
            extra = 1;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07u;
        } else {
            return false;
        }
        // i + extra is the index of the last byte needed, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + extra >= s.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Indexed by extra: the lowest code point that needs that many continuation bytes. 0xC0
        // 0x80 decodes to 0, below 0x80, and is refused as overlong.
        constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::uint64_t Cursor::Unsigned(int size) {
    Need(static_cast<std::size_t>(size));
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
        // Widened before the shift, which reaches 56 bits for the eighth byte. The bytes 0x34 0x12
        // give 0x1234.
        v |= std::uint64_t{bytes_[pos_ + static_cast<std::size_t>(i)]} << (8 * i);
    }
    pos_ += static_cast<std::size_t>(size);
    return v;
}

std::string Cursor::Text(std::size_t n) {
    // Checked before the string is built, so a huge n fails without allocating.
    Need(n);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::string Cursor::LengthPrefixedString() {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        const std::uint8_t b = U8();
        // The fifth group lands at bit 28 and may use only three bits. The mask also covers the
        // continuation bit, so the loop ends here at the latest. For a short case, 0xAC 0x02 gives
        // 44 + (2 << 7) = 300.
        if (i == 4 && (b & 0xF8) != 0) {
            FailAt(start, "a string length does not fit in 31 bits");
        }
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) {
            break;
        }
    }
    // Text would catch this too, but would report the offset after the prefix.
    if (length > Remaining()) {
        FailAt(start, "a string of " + std::to_string(length) + " bytes runs past the end of the stream");
    }
    std::string s = Text(length);
    if (!IsUtf8(s)) {
        FailAt(start, "a string is not valid UTF-8");
    }
    return s;
}

std::string Cursor::Utf8Char() {
    const std::size_t start = pos_;
    Need(1);
    const std::uint8_t lead = bytes_[pos_];
    // A byte that cannot lead a character, such as 0x80, falls into the four-byte case; it then
    // fails in Text if fewer bytes remain, or in IsUtf8.
    const std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    std::string s = Text(n);
    if (!IsUtf8(s)) {
        FailAt(start, "a Char is not valid UTF-8");
    }
    return s;
}

PrimitiveType Cursor::PrimitiveTypeCode() {
    const std::uint8_t b = U8();
    const auto type = static_cast<PrimitiveType>(b);
    if (!IsValuePrimitive(type)) {
        FailAt(Offset() - 1, "unknown primitive type " + std::to_string(b));
    }
    return type;
}

BinaryType Cursor::BinaryTypeCode() {
    const std::uint8_t b = U8();
    // Takes PrimitiveArray as the highest code and accepts everything below it, so a type added
    // above it needs this bound moved.
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        FailAt(Offset() - 1, "unknown member type " + std::to_string(b));
    }
    return static_cast<BinaryType>(b);
}

Primitive Cursor::PrimitiveValue(PrimitiveType type) {
    Primitive p;
    p.type = type;
    switch (type) {
        case PrimitiveType::Boolean: {
            const std::uint8_t b = U8();
            if (b > 1) {
                FailAt(Offset() - 1, "a Boolean is neither 0 nor 1");
            }
            p.value = b == 1;
            break;
        }
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            p.value = Unsigned(FixedSize(type));
            break;
        case PrimitiveType::SByte:
            // Narrowing to the signed type first keeps the sign: 0xFF becomes -1, where widening
            // directly would give 255. The next two cases do the same.
            p.value = std::int64_t{static_cast<std::int8_t>(Unsigned(1))};
            break;
        case PrimitiveType::Int16:
            p.value = std::int64_t{static_cast<std::int16_t>(Unsigned(2))};
            break;
        case PrimitiveType::Int32:
            p.value = std::int64_t{static_cast<std::int32_t>(Unsigned(4))};
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            p.value = static_cast<std::int64_t>(Unsigned(8));
            break;
        case PrimitiveType::Single:
            // Reinterprets the bits and does not convert the number: 0x3F800000 becomes 1.0f.
            p.value = std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4)));
            break;
        case PrimitiveType::Double:
            p.value = std::bit_cast<double>(Unsigned(8));
            break;
        case PrimitiveType::Char:
            p.value = Utf8Char();
            break;
        case PrimitiveType::Decimal:
            p.value = LengthPrefixedString();
            break;
        default:
            Fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
    }
    return p;
}

}  // namespace Mellop::Core::Nrbf
