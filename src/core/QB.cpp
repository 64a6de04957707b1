/*
 * Does angle, fan and rotation arithmetic in degrees, going to radians only around the
 * trigonometric calls. The random overloads without a draw take one from the shared generator and
 * pass it to their twin, so the rule itself stays in one place.
 */
#include "core/QB.h"

#include <cmath>

namespace Mellop::Core {

float QB::AngleOf(Platform::Vector2 p1) {
    return std::atan2(p1.y, p1.x) * 180.0f / Pi;
}

float QB::AngleOf(Platform::Vector2 p1, Platform::Vector2 p2) {
    return std::atan2(p1.y - p2.y, p1.x - p2.x) * 180.0f / Pi;
}

Platform::Vector2 QB::GetVector2(float _angle) {
    const float radians = _angle * DegToRad;
    return {std::cos(radians), std::sin(radians)};
}

Platform::Vector2 QB::GetVector2(float _angle, float _magnitude) {
    return GetVector2(_angle) * _magnitude;
}

std::vector<float> QB::GetSpread(int shotCount, float spread) {
    const bool fullCircle = spread >= 360.0f;
    // A full circle is laid out with one extra direction because its two edges coincide; one edge
    // is dropped at the end.
    const int n = shotCount + (fullCircle ? 1 : 0);
    if (n == 1) {
        return {0.0f};
    }
    std::vector<float> angles;
    const float h = spread * 0.5f;
    angles.push_back(-h);
    angles.push_back(h);
    if (n == 2) {
        return angles;
    }
    const bool odd = n % 2 != 0;
    if (odd) {
        angles.push_back(0.0f);
    }
    if (n == 3) {
        return angles;
    }
    const int r = n - static_cast<int>(angles.size());
    if (!odd) {
        // The r angles left split the spread into r + 1 gaps: 4 shots over 90 give -45, 45, then
        // -15 and 15 at a step of 30.
        const float step = spread / static_cast<float>(r + 1);
        for (int i = 1; i <= r; ++i) {
            angles.push_back(step * static_cast<float>(i) - h);
        }
    } else {
        const int k = r / 2;
        // With the middle taken, the rest go in pairs on either side of it: 4 shots over 360 make
        // n 5 and the step 90, giving 180, 0, 90, -90 once -180 is dropped.
        const float step = h / static_cast<float>(k + 1);
        for (int i = 1; i <= k; ++i) {
            angles.push_back(step * static_cast<float>(i));
            angles.push_back(-step * static_cast<float>(i));
        }
    }
    if (fullCircle) {
        angles.erase(angles.begin());  // -h and +h are the same direction on a full circle
    }
    return angles;
}

bool QB::FlipACoin() {
    return FlipACoin(Platform::Random::Value());
}

bool QB::FlipACoin(float draw) {
    return draw <= 0.5f;
}

bool QB::RandomChance(float _chance) {
    return RandomChance(_chance, Platform::Random::Value());
}

bool QB::RandomChance(float _chance, float draw) {
    return _chance >= draw;
}

Platform::Vector2 QB::RotateAboutPoint(Platform::Vector2 _point, float _degrees, Platform::Vector2 _centre) {
    const float radians = _degrees * DegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float dx = _point.x - _centre.x;
    const float dy = _point.y - _centre.y;
    // Rotates the offset from the centre, then adds the centre back: (2, 0) about (1, 0) by 90
    // degrees lands at about (1, 1).
    return {_centre.x + c * dx - s * dy, _centre.y + s * dx + c * dy};
}

Platform::Vector2 QB::RotateVector2(Platform::Vector2 _v, float _degrees) {
    return RotateAboutPoint(_v, _degrees, {0.0f, 0.0f});
}

}  // namespace Mellop::Core
