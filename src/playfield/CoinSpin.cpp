/*
 * Computes each frame's scale afresh from the face-on size kept by Awake, so a coin squashed to
 * zero width at 90 degrees opens out again.
 */
#include "playfield/CoinSpin.h"

#include <cmath>

#include "core/QB.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Mellop::Core {

void CoinSpin::Awake() {
    if (_transform == nullptr) {
        _transform = &transform();
    }
    const Platform::Vector3 scale = _transform->localScale();
    flatScale_ = {scale.x, scale.y};
    rotationSpeed.y = maxRotationSpeed;
}

void CoinSpin::Update() {
    rotation += rotationSpeed * time().deltaTime();
    const float z = _transform->localScale().z;
    // At rotation.y = 60 the width is halved; at 180 it is negated, which mirrors the sprite.
    _transform->SetLocalScale({flatScale_.x * std::cos(rotation.y * QB::DegToRad),
                               flatScale_.y * std::cos(rotation.x * QB::DegToRad), z});
    _transform->SetLocalRotation(rotation.z);
}

}  // namespace Mellop::Core
