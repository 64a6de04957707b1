#pragma once
// The playfield's camera: orthographic, looking down +z at the plane z = 0 from its object's
// position (z = -10 by default), orthographicSize world units from the centre of the view to its
// top edge (5: ten units high), clearing the view to its background colour.
//
// Screen points are view pixels, origin at the lower-left corner, y up; their z is the depth in
// front of the camera (ScreenToWorldPoint({x, y, 10}) lands on z = 0 for a camera at z = -10).
//
// Camera views: when any are enabled, the camera follows the one of highest priority (among equal
// priorities, the one enabled or re-prioritised last). When that choice changes it blends from
// where it is to the new view over blendSeconds of real time, eased in and out, following the
// view if it moves meanwhile. The first view it ever follows it takes at once.
#include "platform/CameraProjection.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {

class CameraView;

class Camera : public Component {
public:
    static constexpr float kDefaultBlendSeconds = 0.5f;

    float orthographicSize = CameraProjection::kDefaultOrthographicSize;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    float blendSeconds = kDefaultBlendSeconds;

    CameraProjection projection() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return projection().ScreenToWorld(screen); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreen(world); }
    Vector2 pixelSize() const;

    // The view it follows (or blends to), if any, and whether a blend is under way.
    CameraView* activeView() const { return active_; }
    bool isBlending() const { return blending_; }
    // Follows the views now (it also does in every LateUpdate); deltaSeconds advances a blend.
    void FollowViews(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    CameraView* Best() const;

    CameraView* active_ = nullptr;
    bool followedBefore_ = false;
    bool blending_ = false;
    float blendTime_ = 0.0f;
    Vector3 fromPosition_;
    float fromSize_ = 0.0f;
};

}  // namespace Mellop::Platform
