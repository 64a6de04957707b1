/*
 * Checks the easing curves at chosen points against values worked out by hand, through one table
 * of functions that share the signature (start, end, value).
 */
#include "core/EasingFunction.h"

#include <gtest/gtest.h>

using Mellop::Core::EasingFunction;

// The expected numbers follow from the formulas: EaseInQuad from 2 to 4 at 1 is 2 + 2 * 1 = 4,
// EaseOutExpo at 1 is 1 - 2^-10, and EaseOutElastic at 0.15 overshoots its end of 2 by 2 * 2^-1.5.
TEST(EasingFunction, CurveValues) {
    using Curve = float (*)(float, float, float);
    const struct {
        const char* name;
        Curve curve;
        float start, end, value, expected;
    } cases[] = {
        {"EaseInQuad", EasingFunction::EaseInQuad, 0, 1, 0.5f, 0.25f},
        {"EaseInQuad", EasingFunction::EaseInQuad, 2, 4, 1, 4},
        {"EaseOutQuad", EasingFunction::EaseOutQuad, 0, 1, 0.5f, 0.75f},
        {"EaseOutQuad", EasingFunction::EaseOutQuad, 1, 0, 1, 0},
        {"EaseInOutQuad", EasingFunction::EaseInOutQuad, 0, 1, 0.5f, 0.5f},
        {"EaseInOutQuad", EasingFunction::EaseInOutQuad, 0, 1, 0.25f, 0.125f},
        {"EaseInOutQuad", EasingFunction::EaseInOutQuad, 0, 1, 0.75f, 0.875f},
        {"EaseOutExpo", EasingFunction::EaseOutExpo, 0, 1, 1, 0.9990234f},  // no special case at 1
        {"EaseOutExpo", EasingFunction::EaseOutExpo, 0, 1, 0, 0},
        {"EaseOutElastic", EasingFunction::EaseOutElastic, 0, 1, 0, 0},
        {"EaseOutElastic", EasingFunction::EaseOutElastic, 0, 1, 1, 1},
        {"EaseOutElastic", EasingFunction::EaseOutElastic, 0, 1, 0.075f, 1},  // the sine's zero
        {"EaseOutElastic", EasingFunction::EaseOutElastic, 0, 2, 0.15f, 2.0f + 2.0f * 0.35355339f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve(c.start, c.end, c.value), c.expected, 1e-5f) << c.name << " at " << c.value;
    }
    // The table's tolerance would let a value just short of 1 pass.
    EXPECT_EQ(EasingFunction::EaseOutElastic(0, 1, 1), 1.0f);  // exactly
}
