/*
 * Checks the text GetDisplayName gives for a difficulty, between dashes when the flag is true and
 * in brackets when it is false, and the error for a value that is no difficulty.
 */
#include <gtest/gtest.h>

#include "core/ExtensionMethods.h"
#include "platform/Errors.h"

using Mellop::Core::ExtensionMethods;
using Mellop::Core::TrackDifficulty;

// Easy is shown as "Casual", so the text cannot be taken from the enumerator's name.
TEST(DisplayName, EachDifficultyWithAndWithoutDashes) {
    const struct {
        TrackDifficulty difficulty;
        const char* dashed;
        const char* bracketed;
    } cases[] = {
        {TrackDifficulty::Easy, "- Casual -", "(Casual)"},
        {TrackDifficulty::Normal, "- Normal -", "(Normal)"},
        {TrackDifficulty::Hard, "- Hard -", "(Hard)"},
        {TrackDifficulty::Comedy, "- Comedy -", "(Comedy)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtensionMethods::GetDisplayName(c.difficulty, true), c.dashed);
        EXPECT_EQ(ExtensionMethods::GetDisplayName(c.difficulty, false), c.bracketed);
    }
}

TEST(DisplayName, AValueOutsideTheEnumerationNamesTheParameter) {
    try {
        // Must throw; otherwise the next line fails the test.
        ExtensionMethods::GetDisplayName(static_cast<TrackDifficulty>(7), true);
        FAIL() << "no error";
    } catch (const Mellop::Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.Parameter(), "trackDifficulty");
        EXPECT_EQ(e.Value(), 7);
    }
}
