/*
 * Draws integers and floats from a single xoshiro128** state that lives in a function-local
 * static. The first use of any kind seeds it from the system's entropy, and Seed or Restore then
 * replaces that state. Each raw word taken is counted, so a replay can match the stream draw for
 * draw. Nothing locks the state, so callers must not draw from several threads at once.
 */
#include "platform/Random.h"

#include <array>
#include <cstdint>
#include <random>

namespace Mellop::Platform {
namespace {

// 2^24 - 1: floats carry 24 bits of mantissa, so dividing a 24-bit draw by this reaches 1 exactly.
constexpr float kMax24 = 16777215.0f;

// The state starts as all zeros, from which Next would yield zeros forever, so Seed must run
// before the first draw.
struct Xoshiro128 {
    std::array<std::uint32_t, 4> s{};
    std::uint64_t draws = 0;

    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads one seed over the four words of state.
        for (int i = 0; i < 4; i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            // Each round fills two words, the low half of z and then the high half.
            s[i] = static_cast<std::uint32_t>(z);
            s[i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
        draws = 0;
    }

    std::uint32_t Next() {
        ++draws;
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Xoshiro128& Generator() {
    static Xoshiro128 g = [] {
        Xoshiro128 x;
        std::random_device device;
        x.Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
        return x;
    }();
    return g;
}

}  // namespace

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Widened to 64 bits first, as b - a can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-and-reject: unbiased for every span.
    std::uint64_t m = static_cast<std::uint64_t>(Generator().Next()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6. It is always below span, so the division is
        // needed only when low is too. A rejected draw still counts, so one call may use several.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Generator().Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly.
    return static_cast<float>(Generator().Next() >> 8) / kMax24;
}

// Draws once even when a equals b, and a reversed range works too.
float Random::Range(float a, float b) {
    const float v = a + (b - a) * Value();
    // Rounding may step just past b; the range is closed on both ends.
    return a <= b ? (v > b ? b : v) : (v < b ? b : v);
}

void Random::Seed(std::uint64_t seed) {
    Generator().Seed(seed);
}

Random::State Random::CurrentState() {
    return Generator().s;
}

void Random::Restore(const State& state) {
    Generator().s = state;
}

void Random::Skip(std::uint64_t draws) {
    // The skipped draws add to DrawCount as well.
    for (std::uint64_t i = 0; i < draws; ++i) {
        Generator().Next();
    }
}

std::uint64_t Random::DrawCount() {
    return Generator().draws;
}

}  // namespace Mellop::Platform
