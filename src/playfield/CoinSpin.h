#pragma once
// Turns a coin at a constant rate: rotationSpeed degrees per second about each axis, where the
// speed about the upright axis (y) is set to maxRotationSpeed when the coin is created.
//
// Sprites are flat and turn only about z, so a turn about y is drawn as the coin's width times the
// cosine of the angle (and one about x as its height times the cosine): what a flat coin turning
// in depth looks like to an orthographic camera. The edge-on coin is a line; past it the coin
// shows its back, mirrored.
#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class CoinSpin : public Platform::Component {
public:
    Platform::Vector3 rotationSpeed;  // degrees per second about x, y and z
    float maxRotationSpeed = 1.0f;
    Platform::Transform* _transform = nullptr;  // defaults to its own transform
    Platform::Vector3 rotation;                 // Euler angles, degrees

    void Awake() override;
    void Update() override;

private:
    Platform::Vector2 flatScale_{1.0f, 1.0f};  // the coin's own scale, face on
};

}  // namespace Mellop::Core
