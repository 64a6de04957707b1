#pragma once
// Remembers which directives a source has given and fails one that may appear only once when it
// comes again ("'bars' is given twice").
#include <set>
#include <string>

#include "SourceReader.h"

namespace Mellop::Render {

class OnceOnly {
public:
    explicit OnceOnly(const SourceReader& reader) : reader_(reader) {}

    void Check(const Directive& d);

private:
    const SourceReader& reader_;
    std::set<std::string> seen_;
};

}  // namespace Mellop::Render
