#include "playfield/CatcherPose.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "playfield/Catcher.h"
#include "playfield/CatcherReach.h"
#include "playfield/PlayfieldBounds.h"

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
    // Body offset, smoothed.
    const Platform::Vector3 local = c._bodyTransform->localPosition();
    const float k = std::clamp(dt * BodyFollowRate, 0.0f, 1.0f);
    const float bx = local.x + (c.bodyPos.x + c.dancePos.x - local.x) * k;
    const float by = local.y + (c.bodyPos.y + c.dancePos.y - local.y) * k;

    // Tilt.
    c.dinkAmount -= c.dinkAmount * std::clamp(dt * DinkDecayRate, 0.0f, 1.0f);
    const float lean =
        std::max(-c.maxRotation, std::min(c.maxRotation, (bx - c.bodyCenter.x) * c.rotationAmount));
    c.rotation.z = c.dinkAmount + c.flipAmount + lean;

    // The squash and the lift ride on top of the smoothing; the drawing is held inside the view.
    const Platform::Vector2 onTop = c.catchPos + c.flipPos;
    const float x = InsideView(bx + onTop.x, c.rotation.z);
    c._bodyTransform->SetLocalPosition({x, by + onTop.y, 0.0f});
    c._bodyTransform->SetLocalRotation(c.rotation.z);

    c._shadowTransform->SetLocalPosition({x - onTop.x, 0.0f, 0.0f});
}

float CatcherPose::InsideView(float x, float degrees) const {
    const CatcherReach::Span art = reach_.SpanAt(degrees);
    const float root = catcher_._transform->position().x;
    const float lowest = catcher_.area->BottomLeft().x - root - art.left;
    const float highest = catcher_.area->TopRight().x - root - art.right;
    if (lowest > highest) {
        return x;  // wider than the view: there is no holding it in
    }
    return std::clamp(x, lowest, highest);
}

}  // namespace Mellop::Core
