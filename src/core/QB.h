#pragma once
// Small shared helpers: shuffles and coin flips on the shared generator, and angle and vector
// arithmetic. Angles are degrees, counter-clockwise from +x.
#include <span>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/Vector2.h"

namespace Mellop::Core {

class QB {
public:
    // Degrees to radians and back, with the constants the game has always used.
    static constexpr float DegToRad = 0.017453292f;
    static constexpr float Pi = 3.1415927f;

    // Moves every entry off its place (Sattolo's walk: j is drawn from [0, i), i excluded), so the
    // result is always a single cycle; two entries always swap. Zero or one entry: nothing happens.
    template <typename T>
    static void ShuffleArray(std::span<T> arr) {
        for (std::size_t i = arr.size(); i-- > 1;) {
            const int j = Platform::Random::Range(0, static_cast<int>(i));
            std::swap(arr[i], arr[static_cast<std::size_t>(j)]);
        }
    }
    template <typename T>
    static void ShuffleArray(std::vector<T>& arr) {
        ShuffleArray(std::span<T>(arr));
    }

    // The uniform shuffle: j drawn from [i, count), so an entry may stay where it is.
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = Platform::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // Direction of p1 seen from the origin, or from p2 to p1; degrees in [-180, 180].
    static float AngleOf(Platform::Vector2 p1);
    static float AngleOf(Platform::Vector2 p1, Platform::Vector2 p2);

    // (cos, sin) of the angle, times the magnitude.
    static Platform::Vector2 GetVector2(float _angle);
    static Platform::Vector2 GetVector2(float _angle, float _magnitude);

    // The angles of a fan of shotCount directions spread evenly over `spread` degrees about 0, in
    // the game's order: the two edges first, then the middle for an odd count, then the rest.
    static std::vector<float> GetSpread(int shotCount, float spread);

    // True for a draw of the shared generator (uniform in [0, 1]) of at most 0.5; FlipACoin(draw)
    // is the rule on a given draw.
    static bool FlipACoin();
    static bool FlipACoin(float draw);
    // True when the chance is at least a draw of the shared generator, so RandomChance(1) is always
    // true and RandomChance(0) only on a draw of exactly 0; RandomChance(chance, draw) is the rule on
    // a given draw.
    static bool RandomChance(float _chance);
    static bool RandomChance(float _chance, float draw);

    static Platform::Vector2 RotateAboutPoint(Platform::Vector2 _point, float _degrees,
                                              Platform::Vector2 _centre);
    static Platform::Vector2 RotateVector2(Platform::Vector2 _v, float _degrees);
};

}  // namespace Mellop::Core
