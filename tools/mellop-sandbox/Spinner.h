#pragma once
// Turns its object at a steady speed (degrees per second of game time); the sandbox's slider sets it.
#include "platform/Component.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Mellop::Sandbox {

class Spinner : public Platform::Component {
public:
    float degreesPerSecond = 60.0f;
    void Update() override {
        transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * time().deltaTime());
    }
};

}  // namespace Mellop::Sandbox
