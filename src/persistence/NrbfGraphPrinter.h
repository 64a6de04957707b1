#pragma once
// A readable printout of any decoded stream: the header, the libraries, then every record with
// its type, id, class and member names, member types and values. Records written in place
// (strings, enumeration values) are printed in place, indented under the member that holds them;
// references print as "-> #id". Used by the save tool's `graph` command to inspect any file.
#include <string>

#include "persistence/NrbfGraph.h"

namespace Mellop::Core::Nrbf {

class GraphPrinter {
public:
    static std::string Print(const Graph& graph);
    // One primitive value as text: true/false, integers, floats to full precision, quoted text.
    static std::string Format(const Primitive& p);
    // A string in double quotes with backslash escapes for quotes, backslashes and control bytes.
    static std::string Quote(const std::string& text);
};

}  // namespace Mellop::Core::Nrbf
