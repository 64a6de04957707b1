#pragma once
// A scene object: a name, an active flag, a transform and the components it owns.
//
// Showing and hiding is the active flag; an object is active in the hierarchy when it and every
// ancestor are active. Hiding an object disables its components (OnDisable), stops their sequences
// and switches its physics off; showing it again enables them. Objects are made by Scene::Create or
// by instantiating a Template, and destroyed by Scene::Destroy (at the end of the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace Mellop::Platform {

class Scene;
class Rigidbody2D;
class Collider2D;
class RectTransform;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyQueued_; }

    // The physics layer (0-31), see Physics2D for names and the collision matrix.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Constructs a component owned by this object. On an object that is already built and active
    // it awakens (and enables) at once; during a build, when the build returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // The passes of the hooks the type has: the scene never looks at it in the others.
        Component& base = ref;
        base.keepsUpdate_ = !Component::HasOwn<T>(&T::Update);
        base.keepsFixedUpdate_ = !Component::HasOwn<T>(&T::FixedUpdate);
        base.keepsLateUpdate_ = !Component::HasOwn<T>(&T::LateUpdate);
        Attach(std::move(owned));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A child object made by the build function (see Scene::Create).
    template <typename Build>
    GameObject& CreateChild(std::string name, Build&& build, Vector3 localPosition = {});
    GameObject& CreateChild(std::string name, Vector3 localPosition = {});

    // Wired by the physics components of this object when they are added.
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // Wired by a RectTransform added to this object (UI elements).
    RectTransform* rectTransform() const { return rectTransform_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class RectTransform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    Scene& scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool built_ = false;
    bool destroyQueued_ = false;
    bool dying_ = false;       // being destroyed right now; freed at the end of this pass
    std::uint64_t order_ = 0;  // its place among the scene's objects, by when it was made
    int layer_ = 0;
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RectTransform* rectTransform_ = nullptr;
};

}  // namespace Mellop::Platform

#include "platform/Scene.h"

namespace Mellop::Platform {

template <typename Build>
GameObject& GameObject::CreateChild(std::string name, Build&& build, Vector3 localPosition) {
    return scene_.Create(std::move(name), std::forward<Build>(build), this, localPosition);
}

}  // namespace Mellop::Platform
