#pragma once
// A template whose copies carry one component that the spawner goes on to use: the pool keeps the
// Catchable of each copy, the scene builder sets the side of each wall. The build function adds the
// copy's components and children, wires them and returns that component, so the spawner holds it
// without searching the object for it.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

template <typename T>
class ComponentTemplate {
public:
    using Build = std::function<T&(Platform::GameObject&)>;

    ComponentTemplate() = default;
    ComponentTemplate(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    // The same build as a plain template, for a catalogue of templates by name.
    Platform::Template AsTemplate() const {
        return Platform::Template(name_, [build = build_](Platform::GameObject& object) { build(object); });
    }

    // The same template, with `more` adding to each copy once the copy's own build is done (and
    // before the copy wakes).
    ComponentTemplate With(std::function<void(T&)> more) const {
        return ComponentTemplate(
            name_, [build = build_, more = std::move(more)](Platform::GameObject& object) -> T& {
                T& made = build(object);
                more(made);
                return made;
            });
    }

    // A copy at a world position, optionally under a parent; its component is returned.
    T& Instantiate(Platform::Scene& scene, Platform::Vector3 worldPosition = {},
                   Platform::GameObject* parent = nullptr) const {
        if (!build_) {
            throw std::logic_error("Instantiate of an empty template " + name_);
        }
        Platform::Vector3 local = worldPosition;
        if (parent != nullptr) {
            const Platform::Vector2 l = parent->transform().InverseTransformPoint(worldPosition.xy());
            local = {l.x, l.y, worldPosition.z - parent->transform().position().z};
        }
        T* made = nullptr;
        scene.Create(
            name_, [&](Platform::GameObject& object) { made = &build_(object); }, parent, local);
        return *made;
    }

private:
    std::string name_;
    Build build_;
};

}  // namespace Mellop::Core
