/*
 * Runs a clip's clock and writes the sampled tracks onto the object. Play rewinds the clock and
 * Update advances it by the frame's delta while `playing_` is set; both hand a time within the
 * clip to Apply, which writes the values and leaves the clock alone.
 */
#include "platform/Animation.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Mellop::Platform {

void Animation::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void Animation::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    Apply(0.0f);
}

void Animation::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    const float duration = clip.Duration();
    if (clip.loop && duration > 0.0f) {
        // Only the sampled time wraps while `elapsed_` keeps growing: with a duration of 2, an
        // elapsed 5 samples at 1. A looping clip of zero duration skips this branch and ends like
        // any other.
        Apply(std::fmod(elapsed_, duration));
        return;
    }
    if (elapsed_ < duration) {
        Apply(elapsed_);
        return;
    }
    // Samples the exact end, since a frame usually oversteps it: a 1.5 second clip at 1.52 still
    // lands on its values for 1.5.
    Apply(duration);
    // Cleared before the event is raised, so a handler that calls Play() starts a new run that
    // stays on.
    playing_ = false;
    OnAnimationEnd.Raise();
}

void Animation::Apply(float t) {
    Transform& tr = transform();
    if (RectTransform* r = gameObject().rectTransform();
        r && (!clip.positionX.empty() || !clip.positionY.empty())) {
        // A UI element is placed by its anchored position.
        const Vector2 p = r->anchoredPosition();
        // An axis without keys is written back with its current value, so a clip can move x and
        // leave y to others.
        r->SetAnchoredPosition({clip.positionX.empty() ? p.x : clip.positionX.Evaluate(t),
                                clip.positionY.empty() ? p.y : clip.positionY.Evaluate(t)});
    } else if (!clip.positionX.empty() || !clip.positionY.empty()) {
        const Vector3 p = tr.localPosition();
        tr.SetLocalPosition({clip.positionX.empty() ? p.x : clip.positionX.Evaluate(t),
                             clip.positionY.empty() ? p.y : clip.positionY.Evaluate(t), p.z});
    }
    if (!clip.scaleX.empty() || !clip.scaleY.empty()) {
        const Vector3 s = tr.localScale();
        tr.SetLocalScale({clip.scaleX.empty() ? s.x : clip.scaleX.Evaluate(t),
                          clip.scaleY.empty() ? s.y : clip.scaleY.Evaluate(t), s.z});
    }
    if (!clip.rotation.empty()) {
        tr.SetLocalRotation(clip.rotation.Evaluate(t));
    }
    if (!clip.alpha.empty()) {
        const float a = clip.alpha.Evaluate(t);
        for (ColorTarget* target : alphaTargets) {
            target->SetAlpha(a);
        }
    }
}

}  // namespace Mellop::Platform
