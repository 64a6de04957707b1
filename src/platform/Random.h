#pragma once
// The one shared pseudo-random generator of the game.
//
// Every random draw of every subsystem goes to this one stream. The game never seeds it (it starts
// from the operating system's entropy); tests and the simulator may seed it to replay a game. The
// generator is xoshiro128** so that a seeded stream is the same on every compiler and library.
#include <array>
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
    // The whole state of the stream: taken where a game starts and put back to play it again.
    using State = std::array<std::uint32_t, 4>;
    static State CurrentState();
    // Carries on from a state taken before (a replay); the draw count is not part of it.
    static void Restore(const State& state);
    // Makes `draws` raw draws and throws them away: what others drew from the stream between two
    // frames of a recorded game, drawn again when it is played.
    static void Skip(std::uint64_t draws);
    // How many raw draws have been made since the last seed; lets tests see whether a call drew.
    static std::uint64_t DrawCount();
};

}  // namespace Mellop::Platform
