#pragma once
// Decodes one [MS-NRBF] stream into its object graph, whatever its classes.
//
// Accepts every arrangement the standard allows for an object graph: records in any order,
// references to objects that come later, strings and values in place or referenced, null records
// and null runs, class records with and without member types, ClassWithId records that reuse an
// earlier record's member list, library records anywhere before the message end. Remoting
// messages (method calls and returns) are not object graphs and are refused.
//
// Bad input never crashes, hangs or allocates without bound: every count and length is checked
// against the bytes that remain before anything is allocated for it, nesting is limited, and any
// fault ends the decoding with a DecodeError that says what was wrong and at which byte.
#include <cstdint>
#include <span>

#include "persistence/NrbfDecodeError.h"
#include "persistence/NrbfGraph.h"

namespace Mellop::Core::Nrbf {

class Reader {
public:
    // The whole input must be exactly one stream: header, records, message end, nothing after.
    // Throws DecodeError.
    static Graph Read(std::span<const std::uint8_t> bytes);

    // How deeply records written in place may nest inside each other (a save nests two deep).
    static constexpr int maxNesting = 64;
};

}  // namespace Mellop::Core::Nrbf
