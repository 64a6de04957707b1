/*
 * Registers the camera with the scene's drawing while enabled and, in each LateUpdate, moves it
 * and sets its size to match the best enabled view, blending when that choice changes.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/CameraView.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Transform.h"

namespace Mellop::Platform {
namespace {

// Smoothstep: eases in and out, 0 at 0 and 1 at 1 with zero slope at both ends.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CameraProjection Camera::projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.orthographicSize = orthographicSize;
    p.viewPixels = scene().drawing().viewPixels();
    return p;
}

Vector2 Camera::pixelSize() const {
    return scene().drawing().viewPixels();
}

void Camera::OnEnable() {
    scene().drawing().AddCamera(*this);
}
void Camera::OnDisable() {
    scene().drawing().RemoveCamera(*this);
}

void Camera::LateUpdate() {
    FollowViews(time().unscaledDeltaTime());
}

CameraView* Camera::Best() const {
    CameraView* best = nullptr;
    for (CameraView* v : scene().drawing().views()) {
        // Serials break ties between equal priorities, the higher one winning, so the result does
        // not depend on list order.
        if (best == nullptr || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->serial() > best->serial())) {
            best = v;
        }
    }
    return best;
}

void Camera::FollowViews(float deltaSeconds) {
    CameraView* best = Best();
    if (best == nullptr) {
        // followedBefore_ stays set, so a view that turns up later is blended to from wherever the
        // camera was left.
        active_ = nullptr;
        blending_ = false;
        return;
    }
    if (best != active_) {
        if (followedBefore_ && blendSeconds > 0.0f) {
            blending_ = true;
            blendTime_ = 0.0f;
            // Starting from the camera's current place, not the old view's, keeps a change in
            // mid-blend from jumping.
            fromPosition_ = transform().position();
            fromSize_ = orthographicSize;
        } else {
            blending_ = false;
        }
        active_ = best;
        followedBefore_ = true;
    } else if (blending_) {
        blendTime_ += deltaSeconds;
    }
    // Read afresh on each call, so a blend homes in on a moving view.
    const Vector3 target = active_->transform().position();
    if (blending_ && blendTime_ < blendSeconds) {
        // A quarter of the way through the time, Ease gives 0.15625 of the distance.
        const float k = Ease(blendTime_ / blendSeconds);
        transform().SetPosition(Vector3::Lerp(fromPosition_, target, k));
        orthographicSize = fromSize_ + (active_->orthographicSize - fromSize_) * k;
        return;
    }
    blending_ = false;
    transform().SetPosition(target);
    orthographicSize = active_->orthographicSize;
}

}  // namespace Mellop::Platform
