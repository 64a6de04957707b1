#pragma once

#include <string>

namespace Mellop::Platform {

// The command-line options shared by every program that opens a window: a file to write one
// screenshot to (empty: run interactively) and the window size in pixels. A program's own options
// extend this and hand each argument here first.
struct WindowArguments {
    // What Take made of one argument.
    enum class Outcome {
        Taken,    // one of ours, read along with its value
        NotOurs,  // left for the program's own options
        Invalid,  // one of ours with a value that cannot be used
    };

    // The longest side of a view: an 8K screen's long side. A picture of it is 256 MB, and the
    // software renderer's sizes stay well within an int.
    static constexpr int kMaxSide = 8192;

    std::string screenshot;
    int width = 1080;  // a portrait phone screen
    int height = 1920;

    // Reads argv[index] if it is "--screenshot FILE" or "--size WxH" (each side a whole number
    // from 1 to kMaxSide);
    // when it is, index is left on the option's value.
    Outcome Take(int argc, char** argv, int& index);
};

}  // namespace Mellop::Platform
