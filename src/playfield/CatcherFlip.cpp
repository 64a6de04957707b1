/*
 * Runs a flip as a sequence that writes the hop, the turn and the camera face's position each
 * frame, and holds the session's inFlip flag until all of them are back at rest.
 */
#include "playfield/CatcherFlip.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioController.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "core/QB.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

void CatcherFlip::Start() {
    catcher_.StartSequence(FlipSequence());
}

Platform::Sequence CatcherFlip::FlipSequence() {
    Catcher& c = catcher_;
    PlayJumpSound();
    c.session->inFlip = true;
    c.Spawn(c.jumpFlipDustParticles, c._transform->position(), nullptr, Catcher::FlipDustLifetime);
    float elapsed = 0.0f;
    const float dir = QB::FlipACoin() ? 1.0f : -1.0f;
    while (elapsed < Catcher::FlipTime) {
        // The pause state is read before the wait, so a frame that was waited for while paused
        // does not advance the flip.
        const bool pausedAtWait = GameManager::IsPaused;
        co_await Platform::NextFrame{};
        if (pausedAtWait) {
            continue;
        }
        const float u = elapsed / Catcher::FlipTime;
        // 0 at the start, 1 half way, 0 at the end.
        const float p = 1.0f - std::fabs(std::fmod(2.0f * u, 2.0f) - 1.0f);
        // Rises fast and slows towards the top: at 0.075 s u is 0.25 and p is 0.5, which gives
        // 0.75 of FlipHeight, or 0.15.
        c.flipPos.y = (2.0f * p - p * p) * Catcher::FlipHeight;
        if (c.cameraFaceTransform != nullptr) {
            c.cameraFaceTransform->SetLocalPosition(Platform::Vector3::Lerp(
                c.cameraFaceStartPos, c.cameraFaceFlipPos, std::clamp(p, 0.0f, 1.0f)));
        }
        // The turn starts fast and eases out, reaching 270 degrees half way through. It ends near
        // a full circle, so the reset to 0 below shows no visible jump back.
        c.flipAmount = std::clamp(2.0f * u - u * u, 0.0f, 1.0f) * dir * 360.0f;
        elapsed += c.time().deltaTime();
    }
    c.flipAmount = 0.0f;
    c.flipPos.y = 0.0f;
    if (c.cameraFaceTransform != nullptr) {
        c.cameraFaceTransform->SetLocalPosition(c.cameraFaceStartPos);
    }
    c.session->inFlip = false;
}

void CatcherFlip::PlayJumpSound() {
    const AudioReferences::ClipList& jumps = MasterManager::AudioReferences().jumpSounds;
    if (!jumps.empty()) {
        AudioController::PlayClip(AudioReferences::GetRandom(jumps));
    }
}

}  // namespace Mellop::Core
