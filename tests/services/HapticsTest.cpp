// Vibration on the desktop: without a game controller there is nothing to rumble, and the game
// says so once, at start, never per pulse.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "services/GamepadHaptics.h"

namespace Mellop::Core {
namespace {

TEST(GamepadHaptics, SaysOnceAtStartWhatRumblesAndNeverPerPulse) {
    Platform::LogCapture log;
    GamepadHaptics haptics;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Vibration"), std::string::npos);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    for (int i = 0; i < 10; ++i) {
        haptics.PlayEmphasis(1.0f, 0.0f);
    }
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace Mellop::Core
