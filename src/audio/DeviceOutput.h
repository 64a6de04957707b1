#pragma once
// The game's AudioOutput over the platform's sound output: its reported latency and its device's
// name. A component, so that it lives as long as the scene that reads it.
#include "core/AudioOutput.h"
#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace Mellop::Core {

class DeviceOutput : public Platform::Component, public AudioOutput {
public:
    explicit DeviceOutput(const Platform::AudioDevice& device) : device_(device) {}

    double OutputLatency() const override { return device_.outputLatency(); }
    std::string_view DeviceName() const override { return device_.deviceName(); }

private:
    const Platform::AudioDevice& device_;
};

}  // namespace Mellop::Core
