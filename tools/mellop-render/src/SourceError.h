#pragma once
// A mistake in an authored source file, reported as "file:line: message" so that an editor can
// jump to it.
#include <stdexcept>
#include <string>

namespace Mellop::Render {

class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

}  // namespace Mellop::Render
