#pragma once
// Which phone platform the game presents itself as. The desktop build stands in for Android: it
// uses the Android advert placement and the Google service identifiers.
namespace Mellop::Platform {

class DeviceIdentity {
public:
    static constexpr bool IsIos() { return false; }
    static constexpr bool IsAndroid() { return !IsIos(); }
};

}  // namespace Mellop::Platform
