#pragma once
// The base of every piece of behaviour in a scene: the engine calls these when things happen.
//
// Lifecycle, in order: Awake (once, when its object is first active after it was built), OnEnable
// (each time it becomes active and enabled), Start (once, before its first Update, in the frame
// after it became active), Update (every frame) and FixedUpdate (every physics step) while active
// and enabled, contact calls, OnDisable, OnDestroy (once, at the end of the frame it was destroyed
// in). Components are owned by their object and reference each other directly.
#include <type_traits>

#include "platform/Sequence.h"

namespace Mellop::Platform {

class GameObject;
class Transform;
class Scene;
class Time;
class Collider2D;
struct Collision2D;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the sequence up to its first wait now; it then belongs to this component and stops when
    // the object is hidden or destroyed. Starting one on a hidden object is a programming error.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update, FixedUpdate and LateUpdate do nothing. A component added as its own type
    // (GameObject::AddComponent) joins only the passes of the hooks that type has; one the scene
    // calls anyway notes that its type keeps the base's, so that the scene calls it no more (an
    // override never calls them).
    virtual void Update() { keepsUpdate_ = true; }
    virtual void FixedUpdate() { keepsFixedUpdate_ = true; }
    virtual void LateUpdate() { keepsLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

protected:
    // Called right after the component joins its object, before anything else; physics
    // components wire themselves to the object here.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Scene;

    // Whether a hook named as T's (&T::Update) is one of its own or an ancestor's that is not the
    // base's empty one: only the base's has the type void (Component::*)().
    template <typename T, typename Hook>
    static constexpr bool HasOwn(Hook) {
        return !std::is_same_v<Hook, void (Component::*)()>;
    }

    GameObject* gameObject_ = nullptr;
    std::uint64_t order_ = 0;  // its place among the scene's components, by when it joined
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Whether OnEnable has run without a matching OnDisable.
    bool enableCalled_ = false;
    // Whether the type keeps the base (empty) hook: known when it is added, or seen on its first
    // call.
    bool keepsUpdate_ = false;
    bool keepsFixedUpdate_ = false;
    bool keepsLateUpdate_ = false;
};

}  // namespace Mellop::Platform
