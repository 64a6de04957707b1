/*
 * Runs a two-stage timer on what a landed catchable leaves behind: a wait, then a shrink that ends
 * in the object's destruction.
 */
#include "playfield/DeadCatchable.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace Mellop::Core {

void DeadCatchable::Awake() {
    if (isCoin || sprites == nullptr) {
        return;
    }
    if (const GameTheme* theme = GameManager::Theme()) {
        spriteRenderer->sprite = sprites->Get(theme->squashedCatchableBody);
    }
}

void DeadCatchable::Update() {
    elapsedTime += time().deltaTime();
    if (!doneDelay) {
        if (elapsedTime >= delayTime) {
            // The fade counts from zero again, and begins on the next frame because this one
            // returns.
            elapsedTime = 0.0f;
            doneDelay = true;
        }
        return;
    }
    // With a fadeTime of 5, 2 s gives f = 0.4 and a scale of 0.6; a fadeTime of 0 ends it at once.
    const float f = fadeTime > 0.0f ? std::clamp(elapsedTime / fadeTime, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale({1.0f - f, 1.0f - f, 0.0f});
    if (f >= 1.0f) {
        scene().Destroy(gameObject());
    }
}

}  // namespace Mellop::Core
