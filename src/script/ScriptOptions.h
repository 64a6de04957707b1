#pragma once
// The command line of a scripted run of the desktop program, its test surface:
//
//     mellop --script FILE [--out DIR] [--data DIR] [--size WxH] [--seed N] [--lang CODE]
//            [--remote-config URL] [--ca-file FILE] [--audio-device NAME]
//
// --out: where `shot` pictures go (default: the working directory); --data: the persistent data
// directory, with the save and the log (default: a fresh temporary one, removed at exit); --size:
// the view's size in pixels (default 1080 x 1920, as for --screenshot); --seed: seeds the shared
// random stream (default: unseeded, as the game runs); --lang: the language, as a system that
// prefers it would choose (default: the system's); --remote-config: the address of the remote
// configuration file to fetch instead of the content's (default: the content's, which may be
// none); --ca-file: an authority to trust for it beside the system's; --audio-device: the name of
// the output device the run plays on, whose latency setting is in force (default: "Headless").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Mellop::Core {

struct ScriptOptions {
    std::filesystem::path script;
    std::filesystem::path out;
    std::filesystem::path data;
    int width = 1080;
    int height = 1920;
    std::optional<std::uint64_t> seed;
    std::string language;
    std::string remoteConfigUrl;
    std::string caFile;
    std::string audioDevice;

    static constexpr const char* Usage =
        "--script FILE [--out DIR] [--data DIR] [--size WxH] [--seed N] [--lang CODE] "
        "[--remote-config URL] [--ca-file FILE] [--audio-device NAME]";

    // Whether the command line asks for a scripted run (it has --script).
    static bool Requested(int argc, char** argv);
    // The options after the program's name; nothing, and why, when they are not a scripted run's.
    static std::optional<ScriptOptions> Parse(int argc, char** argv, std::string& error);
};

}  // namespace Mellop::Core
