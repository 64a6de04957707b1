/*
 * Answers a glancing hit with a jolt, a sound and a spark. Hit only sets the jolt's starting angle
 * in dinkAmount; CatcherPose turns the body by it and lets it decay.
 */
#include "playfield/CatcherDink.h"

#include <string>

#include "audio/AudioController.h"
#include "core/ClipSource.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

void CatcherDink::Hit(int side) {
    Catcher& c = catcher_;
    Platform::Log::Info("side: " + std::to_string(side));
    // Assigned, not added, so a second hit replaces the jolt still decaying. With
    // dinkRotationAmount 15, side 1 gives -15, a clockwise turn.
    c.dinkAmount = c.dinkRotationAmount * static_cast<float>(-side);
    PlayDinkSound();
    Platform::Transform* anchor = side == 1 ? c.dinkParticleContainerRight : c.dinkParticleContainerLeft;
    if (anchor != nullptr) {
        c.Spawn(c.dinkParticle, anchor->position(), nullptr, Catcher::DinkParticleLifetime);
    }
}

void CatcherDink::PlayDinkSound() {
    const GameTheme* theme = catcher_.gameManager->gameTheme;
    // An empty dinkSounds list is a content error the content check reports; the dink stays silent.
    if (theme == nullptr || catcher_.clips == nullptr || theme->dinkSounds.empty()) {
        return;
    }
    // A null clip is skipped without a sound.
    if (const Platform::AudioClipPtr clip = catcher_.clips->Get(theme->GetDinkSound())) {
        AudioController::PlayClip(clip);
    }
}

}  // namespace Mellop::Core
