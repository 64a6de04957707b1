#pragma once
// Test helper: writes the primitive encodings of the binary stream by hand (little-endian
// integers, IEEE floats, strings with a 7-bit length prefix), so that tests can lay out records
// byte by byte without going through the game's writer.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "persistence/NrbfTypes.h"

namespace Mellop::Test {

class StreamBytes {
public:
    StreamBytes& U8(int b) {
        bytes.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    // The first byte of a record, from the game's own list of them.
    StreamBytes& U8(Core::Nrbf::RecordType type) { return U8(static_cast<int>(type)); }
    StreamBytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    StreamBytes& F32(float f) { return I32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f))); }
    StreamBytes& Text(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            const int low = static_cast<int>(n & 0x7F);
            n >>= 7;
            U8(n != 0 ? (low | 0x80) : low);
        } while (n != 0);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Add(const StreamBytes& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;
};

// A stream of `size` bytes that is nearly all one-byte null records: a root of class "R" whose one
// member refers to an object array, which holds one null record per slot. Well-formed, and what
// each byte of it would cost as an array slot makes it the cheapest way to ask a reader for memory.
inline StreamBytes NullRecordStream(std::size_t size) {
    StreamBytes b;
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);             // header
    b.U8(4).I32(1).Text("R").I32(1).Text("m").U8(2);  // root, one member of type Object
    b.U8(9).I32(2);                                   // the member: a reference to object 2
    constexpr std::size_t arrayHeader = 9;            // ArraySingleObject, id, length
    constexpr std::size_t messageEnd = 1;
    const std::size_t nulls = size - b.bytes.size() - arrayHeader - messageEnd;
    b.U8(16).I32(2).I32(static_cast<std::int32_t>(nulls));
    b.bytes.resize(b.bytes.size() + nulls, 10);  // ObjectNull
    b.U8(11);
    return b;
}

}  // namespace Mellop::Test
