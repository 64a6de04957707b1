/*
 * Takes components through attachment and activation, and carries the active state down the
 * transform tree. SetActive and OnParentChanged both pass the parent's state to RefreshActive,
 * which descends only where the effective state changes.
 */
#include "platform/GameObject.h"

#include <stdexcept>

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"

namespace Mellop::Platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

// Components go first, while the lists they unregister from still exist.
GameObject::~GameObject() {
    // Left to the members' reverse order of destruction, colliders_ would go before components_.
    components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (destroyQueued_) {
        throw std::logic_error("AddComponent on a destroyed object: " + name_);
    }
    Component& c = *component;
    // The owner is set and the component stored before OnAttached, so that callback can already
    // reach its object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    c.OnAttached();
    scene_.Register(c);
    if (built_ && activeInHierarchy_) {
        scene_.ActivateComponent(c);
    }
}

GameObject& GameObject::CreateChild(std::string name, Vector3 localPosition) {
    return scene_.Create(std::move(name), {}, this, localPosition);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // Under a hidden parent, SetActive(true) gives false && true = false: the flag is remembered,
    // but nothing awakens until the parent shows.
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        return;  // nothing below changes either
    }
    activeInHierarchy_ = now;
    scene_.RunsChanged(*this);
    if (built_ && !destroyQueued_) {
        // Walks by index and reads the size anew each time, so a callback that adds a component
        // cannot invalidate the loop.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (now) {
                scene_.ActivateComponent(*components_[i]);
            } else {
                scene_.DeactivateComponent(*components_[i]);
            }
        }
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().RefreshActive(activeInHierarchy_);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Physics2D::kLayerCount) {
        throw std::out_of_range("GameObject::SetLayer: layer " + std::to_string(layer));
    }
    // Stored after the range check, so a refused layer changes nothing, and before the colliders
    // refresh, so they can read the new one.
    layer_ = layer;
    for (Collider2D* c : colliders_) {
        c->RefreshFilter();
    }
}

}  // namespace Mellop::Platform
