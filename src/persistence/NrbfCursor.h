#pragma once
// Bounds-checked reading of the stream's primitive encodings: little-endian integers, strings
// with a 7-bit length prefix, UTF-8 characters, type codes and primitive values. Every read checks
// the bytes that remain first and throws DecodeError, with the offset, when they do not suffice,
// the text is not UTF-8 or a code names nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "persistence/NrbfDecodeError.h"
#include "persistence/NrbfGraph.h"
#include "persistence/NrbfTypes.h"

namespace Mellop::Core::Nrbf {

class Cursor {
public:
    // Reads `bytes` from `start` on; offsets count from the beginning of `bytes`.
    explicit Cursor(std::span<const std::uint8_t> bytes, std::size_t start = 0)
        : bytes_(bytes), pos_(start) {}

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    [[noreturn]] void Fail(const std::string& what) const { throw DecodeError(what, pos_); }
    [[noreturn]] static void FailAt(std::size_t at, const std::string& what) { throw DecodeError(what, at); }

    void Need(std::size_t n) const {
        if (n > Remaining()) {
            Fail("the stream ends early");
        }
    }

    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    // An unsigned little-endian integer of `size` bytes (1 to 8).
    std::uint64_t Unsigned(int size);
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
    // A string prefixed by its byte length in 7-bit groups (one to five bytes), in UTF-8.
    std::string LengthPrefixedString();
    // One character in UTF-8, one to four bytes.
    std::string Utf8Char();
    // A primitive type code that has values (not Null, not String).
    PrimitiveType PrimitiveTypeCode();
    // A member type code.
    BinaryType BinaryTypeCode();
    // A value of a primitive type in its encoding (a Boolean is 0 or 1).
    Primitive PrimitiveValue(PrimitiveType type);

    // Whether `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
    static bool IsUtf8(std::string_view s);

private:
    std::string Text(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace Mellop::Core::Nrbf
