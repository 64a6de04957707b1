#pragma once
// A place for the camera to be: its object's position and an orthographic size, with an integer
// priority. The camera follows the enabled view of highest priority (see Camera).
#include <cstdint>

#include "platform/CameraProjection.h"
#include "platform/Component.h"

namespace Mellop::Platform {

class CameraView : public Component {
public:
    explicit CameraView(int priority = 0) : priority_(priority) {}

    int priority() const { return priority_; }
    void SetPriority(int priority);
    float orthographicSize = CameraProjection::kDefaultOrthographicSize;

    // Rises each time the view is enabled or given a priority: the later one wins a tie.
    std::uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_;
    std::uint64_t serial_ = 0;
};

}  // namespace Mellop::Platform
