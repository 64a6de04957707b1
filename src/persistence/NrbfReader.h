#pragma once
// Decodes one [MS-NRBF] stream into its object graph, whatever its classes.
//
// Accepts every arrangement the standard allows for an object graph, whatever its root (a class,
// an array or a string): records in any order,
// references to objects that come later, strings and values in place or referenced, null records
// and null runs, class records with and without member types, ClassWithId records that reuse an
// earlier record's member list, library records anywhere before the message end. Remoting
// messages (method calls and returns) are not object graphs and are refused.
//
// Bad input never crashes, hangs or allocates without bound: every count and length is checked
// against the bytes that remain before anything is allocated for it, nesting is limited, what the
// graph takes in memory is counted as it grows and bounded (see AllocationLimit), and any fault,
// running out of memory included, ends the decoding with a DecodeError that says what was wrong
// and at which byte.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/NrbfDecodeError.h"
#include "persistence/NrbfGraph.h"

namespace Mellop::Core::Nrbf {

class Reader {
public:
    // The whole input must be exactly one stream: header, records, message end, nothing after.
    // Decoding may allocate AllocationLimit(bytes.size(), allocationCap) bytes. Throws DecodeError.
    static Graph Read(std::span<const std::uint8_t> bytes, std::size_t allocationCap = defaultAllocationCap);
    // One stream that starts at byte `start` of `bytes` and may be followed by anything (a file
    // can hold several streams one after another); `end` gets the offset just past its message
    // end. Offsets in errors count from the beginning of `bytes`; the allocation limit is that of
    // the bytes from `start` on. Throws DecodeError.
    static Graph ReadAt(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t& end,
                        std::size_t allocationCap = defaultAllocationCap);

    // How deeply records written in place may nest inside each other (a save nests two deep).
    static constexpr int maxNesting = 64;

    // What decoding an input of that many bytes may allocate: allocationPerInputByte for each byte,
    // and never more than `cap`. No record of a well-formed stream decodes to more per byte than
    // that (a one-byte null record or Boolean becomes an array slot of 72 bytes, and a growing
    // array may hold twice the slots it fills), so only the cap refuses a stream that is not
    // crafted: a five-byte null run stays one slot whatever it claims.
    static std::size_t AllocationLimit(std::size_t inputBytes, std::size_t cap);
    static constexpr std::size_t allocationPerInputByte = 160;
    // For a stream of unknown kind: room for some 200,000 values, a thousand saves' worth. The
    // game's save sets its own, far lower (SaveFile).
    static constexpr std::size_t defaultAllocationCap = std::size_t{16} << 20;
};

}  // namespace Mellop::Core::Nrbf
