#pragma once
// Plays an authored clip on its object: every frame the clip's tracks set the local position (the
// anchored position of a UI element), scale, rotation and the alpha of the colour targets it is given
// (renderers, images, labels). When a clip that does not loop reaches its end, the last values stay and
// OnAnimationEnd is raised once (the world round captions destroy themselves on it). It plays when the object
// becomes active unless told otherwise, on game time unless useUnscaledTime.
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"
#include "platform/Drawables.h"
#include "platform/Event.h"

namespace Mellop::Platform {

class Animation : public Component {
public:
    Animation() = default;
    explicit Animation(AnimationClip clip) : clip(std::move(clip)) {}

    AnimationClip clip;
    std::vector<ColorTarget*> alphaTargets;
    bool playOnEnable = true;
    bool useUnscaledTime = false;

    Event<> OnAnimationEnd;

    // Starts from the beginning (and applies the first frame now).
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);

    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace Mellop::Platform
