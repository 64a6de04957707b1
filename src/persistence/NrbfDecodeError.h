#pragma once
// Why a binary stream could not be decoded, and at which byte.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Mellop::Core::Nrbf {

class DecodeError : public std::runtime_error {
public:
    DecodeError(const std::string& what, std::size_t offset)
        : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"), offset_(offset) {}
    std::size_t Offset() const { return offset_; }

private:
    std::size_t offset_;
};

}  // namespace Mellop::Core::Nrbf
