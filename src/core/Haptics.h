#pragma once
// The phone's haptic feedback: an emphasis pulse. Amplitude and frequency are in [0, 1].
namespace Mellop::Core {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
};

}  // namespace Mellop::Core
