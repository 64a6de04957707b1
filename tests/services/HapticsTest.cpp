// Vibration on the desktop: an emphasis pulse rumbles the game controller attached (here SDL's
// virtual one, picked up as a pad plugged in would be), and without one nothing happens; pulses
// never log.
#include <gtest/gtest.h>

#include <string>

#include "platform/Gamepads.h"
#include "platform/Log.h"
#include "platform/VirtualGamepad.h"
#include "services/GamepadHaptics.h"

namespace Mellop::Core {
namespace {

TEST(GamepadHaptics, RumblesTheControllerPluggedInAndNeverLogsAPulse) {
    Platform::Gamepads pads(Platform::Gamepads::Devices::VirtualOnly);
    GamepadHaptics haptics(pads);
    haptics.PlayEmphasis(1.0f, 0.0f);  // no controller yet: nothing to rumble
    EXPECT_EQ(pads.rumbles(), 0);

    Platform::VirtualGamepad pad;
    std::string error;
    ASSERT_TRUE(pad.Attach(error)) << error;
    ASSERT_TRUE(pads.Poll().attached);
    Platform::LogCapture log;
    for (int i = 0; i < 10; ++i) {
        haptics.PlayEmphasis(1.0f, 0.5f);
    }
    EXPECT_EQ(pads.rumbles(), 10);
    // The controller feels it (SDL passes a repeat of the same strengths on once).
    const int felt = pad.rumbles();
    EXPECT_GE(felt, 1);
    EXPECT_TRUE(log.Lines().empty());

    pad.Detach();
    EXPECT_FALSE(pads.Poll().attached);
    haptics.PlayEmphasis(1.0f, 0.0f);
    EXPECT_EQ(pads.rumbles(), 10);
    EXPECT_EQ(pad.rumbles(), felt);
}

}  // namespace
}  // namespace Mellop::Core
