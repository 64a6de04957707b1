#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent.
//
// Units: world units (the camera's view is 10 units high), rotation in degrees counter-clockwise
// about z. The plane of the game is z = 0; z is carried along (added through parents, never
// scaled or rotated) for the few things that use it. World values are computed through the parent
// chain on demand. An object with a physics body moves its body when code moves it.
#include <vector>

#include "platform/Affine2D.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    // Degrees about z.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World rotation in degrees: the sum of the chain's local rotations.
    float rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the chain's scales (exact without rotated non-uniform scales).
    Vector3 lossyScale() const;

    // Local to world, for drawing and projection.
    Affine2D LocalToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents (nullptr: a root). keepWorld keeps the world position, rotation and scale.
    void SetParent(Transform* newParent, bool keepWorld = false);
    bool IsChildOf(const Transform& other) const;

    // Called by the physics engine when it moves a body; does not move the body back.
    void SetPoseFromPhysics(Vector2 worldPosition, float worldDegrees);

private:
    friend class Scene;
    void MovedByCode();

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace Mellop::Platform
