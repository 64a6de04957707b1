#pragma once
// What the player should be told about the save: a term of the translation tables, the file it
// names (filled in for "#FILE#"), and whether it stands for as long as it lasts (no save reaches
// the disk) rather than being told once at start.
#include <string>
#include <string_view>

namespace Mellop::Core {

struct SaveProblem {
    std::string term;  // empty: nothing to tell
    std::string file;
    bool standing = false;

    static constexpr std::string_view fileMark = "#FILE#";

    bool operator==(const SaveProblem&) const = default;
};

}  // namespace Mellop::Core
