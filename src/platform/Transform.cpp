/*
 * Works out world poses by walking up the parent chain at each call, and turns world values back
 * into local ones through the parent. Nothing is cached, so a change to a parent shows in its
 * children at the next read. The local setters end in MovedByCode, which flags the object's
 * physics body, and the world setters go through them.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"

namespace Mellop::Platform {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MovedByCode();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MovedByCode();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MovedByCode();
}

Affine2D Transform::LocalToWorld() const {
    const Affine2D local =
        Affine2D::FromTRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vector3 Transform::position() const {
    if (!parent_) {
        return localPosition_;
    }
    const Vector2 p = parent_->LocalToWorld().Apply(localPosition_.xy());
    return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Under an unrotated parent at (2, 0) with scale 2, world (6, 0) becomes local (2, 0).
    const Vector2 p = parent_->LocalToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({p.x, p.y, world.z - parent_->position().z});
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) {
        return localScale_;
    }
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) {
        return;
    }
    // IsChildOf starts at the object itself, so this refuses both the object and its descendants.
    // A loop in the chain would keep the parent walks from ever ending.
    if (newParent && newParent->IsChildOf(*this)) {
        throw std::logic_error("Transform::SetParent: " + gameObject_.name() + " cannot be its own ancestor");
    }
    // Read before the links change, because these values are computed through the old parent.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // A world scale of 3 under a parent scale of 1.5 gives 2. Under a parent scale of 0 the
        // world value is taken as the local one, which avoids the division.
        auto safeDiv = [](float v, float by) { return by == 0.0f ? v : v / by; };
        SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    gameObject_.OnParentChanged();
}

// Writes the fields directly instead of using the setters, which would mark the body as moved by
// code. The z is kept, as physics supplies only x, y and an angle.
void Transform::SetPoseFromPhysics(Vector2 worldPosition, float worldDegrees) {
    const Vector3 p = position();
    if (!parent_) {
        localPosition_ = {worldPosition.x, worldPosition.y, p.z};
        localRotation_ = worldDegrees;
        return;
    }
    const Vector2 l = parent_->LocalToWorld().Inverse().Apply(worldPosition);
    localPosition_ = {l.x, l.y, localPosition_.z};
    localRotation_ = worldDegrees - parent_->rotation();
}

void Transform::MovedByCode() {
    if (Rigidbody2D* body = gameObject_.rigidbody()) {
        body->MarkPoseDirty();
    }
}

}  // namespace Mellop::Platform
