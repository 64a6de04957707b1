#pragma once
// Hides its object on one of the two phone platforms: when it first becomes active (before its
// first frame is drawn) it hides the object on iOS when showOnIos is false, and on Android when
// showOnAndroid is false. Otherwise it does nothing.
#include "platform/Component.h"
#include "platform/DeviceIdentity.h"

namespace Mellop::Core {

class PlatformSpecific : public Platform::Component {
public:
    bool showOnAndroid = true;
    bool showOnIos = true;
    // The platform the game runs as; tests set it to play the other one.
    bool runningOnIos = Platform::DeviceIdentity::IsIos();

    void Start() override;
};

}  // namespace Mellop::Core
