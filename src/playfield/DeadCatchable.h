#pragma once
// The squashed body (or flat coin) a landing catchable leaves on the floor: it lies still for
// delayTime seconds of game time, then shrinks to nothing over fadeTime and destroys itself.
// A body takes the current theme's squashed sprite when it is created; the dead coin keeps the
// sprite of its template (isCoin).
#include "platform/Component.h"

namespace Mellop::Platform {
class SpriteRenderer;
}

namespace Mellop::Core {

class SpriteLibrary;

class DeadCatchable : public Platform::Component {
public:
    static constexpr float DefaultDelayTime = 3.0f;
    static constexpr float DefaultFadeTime = 5.0f;
    // How long a dead body with the default times stays, game seconds.
    static constexpr float DefaultLifetime = DefaultDelayTime + DefaultFadeTime;

    // Wired by the template.
    Platform::SpriteRenderer* spriteRenderer = nullptr;
    SpriteLibrary* sprites = nullptr;
    float delayTime = DefaultDelayTime;
    float fadeTime = DefaultFadeTime;
    bool isCoin = false;

    float elapsedTime = 0.0f;
    bool doneDelay = false;

    void Awake() override;
    void Update() override;
};

}  // namespace Mellop::Core
