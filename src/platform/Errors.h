#pragma once
// The loud failures of programming errors: an enumeration value outside its range, an index
// outside a list. They are thrown, never caught by the game, and end the run with their message.
#include <stdexcept>
#include <string>

namespace Mellop::Platform {

// An argument outside its allowed values; the message names the parameter and carries the value,
// for example "trackDifficulty: value 7 is out of range".
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(const std::string& parameter, long long value)
        : std::out_of_range(parameter + ": value " + std::to_string(value) + " is out of range"),
          parameter_(parameter),
          value_(value) {}

    const std::string& Parameter() const { return parameter_; }
    long long Value() const { return value_; }

private:
    std::string parameter_;
    long long value_;
};

// An index outside a list (or a read from an empty list).
class IndexOutOfRangeError : public std::out_of_range {
public:
    explicit IndexOutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

// Throws ArgumentOutOfRangeError unless 0 <= value < count; used where a switch over an
// enumeration meets a value it has no case for.
template <typename Enum>
void RequireInRange(Enum value, int count, const char* parameter) {
    const long long v = static_cast<long long>(value);
    if (v < 0 || v >= count) {
        throw ArgumentOutOfRangeError(parameter, v);
    }
}

// Bounds-checked element access that throws IndexOutOfRangeError, naming the list.
template <typename List>
auto& At(List& list, long long index, const char* what) {
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size()) {
        throw IndexOutOfRangeError(std::string(what) + ": index " + std::to_string(index) +
                                   " outside a list of " + std::to_string(list.size()));
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Mellop::Platform
