#pragma once
// The one shared pseudo-random generator of the game.
//
// Every random draw of every subsystem goes to this one stream. The game never seeds it (it starts
// from the operating system's entropy); tests and the simulator may seed it to replay a game. The
// generator is xoshiro128** so that a seeded stream is the same on every compiler and library.
#include <cstdint>

namespace Mellop::Platform {

class Random {
public:
    // A uniform integer in [a, b). An empty or reversed range (b <= a) returns a without drawing.
    static int Range(int a, int b);
    // A uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // A uniform float in [0, 1], both ends included.
    static float Value();

    // Restarts the stream from a seed (tests, the simulator).
    static void Seed(std::uint64_t seed);
    // How many raw draws have been made since the last seed; lets tests see whether a call drew.
    static std::uint64_t DrawCount();
};

}  // namespace Mellop::Platform
