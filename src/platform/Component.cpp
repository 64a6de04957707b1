/*
 * Gives components access to their object's scene and ties enabling and sequences to it. The
 * object pointer is set only once a component joins an object, so the plain accessors need that
 * first.
 */
#include "platform/Component.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Mellop::Platform {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
Time& Component::time() const {
    return gameObject_->scene().time();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The scene hears of the change even when the object is hidden and no hook runs below.
    if (gameObject_) {
        scene().RunsChanged(*this);
    }
    // On an unbuilt or hidden object only the flag changes.
    if (!gameObject_ || !gameObject_->built_ || !gameObject_->activeInHierarchy() || destroyed_) {
        return;
    }
    if (enabled) {
        scene().ActivateComponent(*this);
    } else if (enableCalled_) {
        // Cleared before the hook, so a nested disable cannot call OnDisable twice.
        enableCalled_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        throw std::logic_error("StartSequence on a hidden object: " +
                               (gameObject_ ? gameObject_->name() : "?"));
    }
    // The sequence is filed under this component, which is how StopAllSequences finds it.
    return scene().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    scene().sequences().Stop(handle);
    handle = {};
}

void Component::StopAllSequences() {
    scene().sequences().StopAll(this);
}

bool Component::IsRunning(SequenceHandle handle) const {
    return scene().sequences().IsRunning(handle);
}

}  // namespace Mellop::Platform
