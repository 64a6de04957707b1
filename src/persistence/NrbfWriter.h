#pragma once
// Encodes an object graph as one [MS-NRBF] stream, always in the same arrangement:
//
// - header with root id 1 and header id -1, version 1.0; message end last; the root (a class, an
//   array or a string) as the first record;
// - ids 1, 2, 3 ... handed out in the order objects are first met (the root first); a library
//   takes the next id when the first record that needs it is written, just before that record;
// - primitive members in place; a string in place the first time its text is met and as a
//   reference to that string after; a null as a null record;
// - class objects and arrays as references, written afterwards as top-level records in the order
//   they were first referenced (first in, first out); class objects marked `nested` (values such
//   as enumerations) in place instead, under the negated next id, as the .NET runtime does;
// - the first record of each class with its member names and types, later ones as ClassWithId
//   records naming it; arrays as the record kind the graph says, with consecutive null slots as
//   one null record (a single slot) or one null-run record.
//
// The ids of the graph are not kept; only its shape is. Strings are values here, so equal texts
// are written once and referenced after, whichever objects held them.
#include <cstdint>
#include <vector>

#include "persistence/NrbfGraph.h"

namespace Mellop::Core::Nrbf {

class Writer {
public:
    // Throws std::invalid_argument when the graph contradicts itself (a dangling id, a primitive
    // member without a primitive value, slots that do not cover an array): a programming error.
    static std::vector<std::uint8_t> Write(const Graph& graph);
};

}  // namespace Mellop::Core::Nrbf
