/*
 * Recognises and reads the command line of a scripted run. Requested only looks for the --script
 * word; Parse goes through the arguments once, in whatever order they come, and stops at the first
 * one it cannot accept, with the reason in error. An option given twice keeps its last value.
 */
#include "script/ScriptOptions.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "platform/WindowArguments.h"

namespace Mellop::Core {

// Starts at 1 to pass over the program's name. Whether a script file follows the word is left to
// Parse.
bool ScriptOptions::Requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--script") {
            return true;
        }
    }
    return false;
}

std::optional<ScriptOptions> ScriptOptions::Parse(int argc, char** argv, std::string& error) {
    ScriptOptions options;
    Platform::WindowArguments window;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Handled ahead of the other options because WindowArguments reads and checks the WxH
        // value itself.
        if (arg == "--size") {
            if (window.Take(argc, argv, i) != Platform::WindowArguments::Outcome::Taken) {
                error = "--size takes WxH, each a whole number from 1 to " +
                        std::to_string(Platform::WindowArguments::kMaxSide);
                return std::nullopt;
            }
            options.width = window.width;
            options.height = window.height;
            continue;
        }
        // Each name listed here needs its own branch in the chain below: the final else takes
        // whatever is left as --seed.
        const bool takesValue = arg == "--script" || arg == "--out" || arg == "--data" || arg == "--seed" ||
                                arg == "--lang" || arg == "--remote-config" || arg == "--ca-file" ||
                                arg == "--audio-device";
        if (!takesValue) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        // Empty values are refused, so an empty field in the result means that the option was not
        // given.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // Steps past the value so that the loop does not read it as an option; a value that itself
        // begins with dashes is taken as it is.
        const std::string_view value = argv[++i];
        if (arg == "--script") {
            options.script = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--data") {
            options.data = value;
        } else if (arg == "--lang") {
            options.language = value;
        } else if (arg == "--remote-config") {
            options.remoteConfigUrl = value;
        } else if (arg == "--ca-file") {
            options.caFile = value;
        } else if (arg == "--audio-device") {
            options.audioDevice = value;
        } else {
            std::uint64_t seed = 0;
            const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // Parsing stops at the first character that is not a digit, so the end must be checked
            // too: "12x" yields 12 but stops before the x and is refused. A minus sign or a number
            // too large for 64 bits sets the status instead.
            if (status != std::errc{} || end != value.data() + value.size()) {
                error = "--seed takes a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not " +
                        std::string(value);
                return std::nullopt;
            }
            options.seed = seed;
        }
    }
    // Can only be checked after the loop, since --script may come last.
    if (options.script.empty()) {
        error = "--script FILE is missing";
        return std::nullopt;
    }
    return options;
}

}  // namespace Mellop::Core
