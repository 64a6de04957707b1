/*
 * Matches one argument against the two shared options and reads the value after it, advancing the
 * caller's index.
 */
#include "platform/WindowArguments.h"

#include <cstdio>

namespace Mellop::Platform {

WindowArguments::Outcome WindowArguments::Take(int argc, char** argv, int& index) {
    const std::string arg = argv[index];
    // An option in last place has no value to read, so it comes back as NotOurs, not Invalid.
    if (index + 1 >= argc) {
        return Outcome::NotOurs;
    }
    if (arg == "--screenshot") {
        screenshot = argv[++index];
        return Outcome::Taken;
    }
    if (arg == "--size") {
        if (std::sscanf(argv[++index], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            return Outcome::Invalid;
        }
        return Outcome::Taken;
    }
    return Outcome::NotOurs;
}

}  // namespace Mellop::Platform
