#pragma once
// A template: a named recipe for an object tree, instantiated as fresh copies (catchables, dead
// bodies, particles, phrases). The build function adds components and children and wires their
// references; every copy is built the same way.
#include <functional>
#include <string>

#include "platform/Vector3.h"

namespace Mellop::Platform {

class GameObject;
class Scene;

class Template {
public:
    using Build = std::function<void(GameObject&)>;

    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // A copy at a world position, optionally under a parent.
    GameObject& Instantiate(Scene& scene, Vector3 worldPosition = {}, GameObject* parent = nullptr) const;

private:
    std::string name_;
    Build build_;
};

}  // namespace Mellop::Platform
