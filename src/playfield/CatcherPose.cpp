#include "playfield/CatcherPose.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

namespace {
// Smoothing rate of the body towards its offset target, per second.
constexpr float BodyFollowRate = 20.0f;
// Decay rate of the dink jolt, per second.
constexpr float DinkDecayRate = 10.0f;
}  // namespace

void CatcherPose::PlaceAtRest() {
    catcher_.bodyPos = catcher_.bodyCenter;
    catcher_._bodyTransform->SetLocalPosition({catcher_.bodyCenter.x, catcher_.bodyCenter.y, 0.0f});
}

Platform::Sequence CatcherPose::LagSequence() {
    Catcher& c = catcher_;
    co_await Platform::WaitForSecondsRealtime{Catcher::MoverInterval};
    while (true) {
        const float noted = c._transform->position().x;
        co_await Platform::WaitForSecondsRealtime{Catcher::MoverInterval};
        const float dx = c._transform->position().x - noted;
        c.bodyPos = {c.bodyCenter.x + dx * c.bodyMoveAmount.x,
                     c.bodyCenter.y + std::fabs(dx) * c.bodyMoveAmount.y};
    }
}

void CatcherPose::Update(float dt) {
    Catcher& c = catcher_;
    // Body offset, smoothed; the squash and the lift ride on top of the smoothing.
    const Platform::Vector3 local = c._bodyTransform->localPosition();
    const float k = std::clamp(dt * BodyFollowRate, 0.0f, 1.0f);
    const float bx = local.x + (c.bodyPos.x + c.dancePos.x - local.x) * k;
    const float by = local.y + (c.bodyPos.y + c.dancePos.y - local.y) * k;
    c._bodyTransform->SetLocalPosition(
        {bx + c.catchPos.x + c.flipPos.x, by + c.catchPos.y + c.flipPos.y, 0.0f});

    // Tilt.
    c.dinkAmount -= c.dinkAmount * std::clamp(dt * DinkDecayRate, 0.0f, 1.0f);
    const float lean =
        std::max(-c.maxRotation, std::min(c.maxRotation, (bx - c.bodyCenter.x) * c.rotationAmount));
    c.rotation.z = c.dinkAmount + c.flipAmount + lean;
    c._bodyTransform->SetLocalRotation(c.rotation.z);

    c._shadowTransform->SetLocalPosition({bx, 0.0f, 0.0f});
}

}  // namespace Mellop::Core
