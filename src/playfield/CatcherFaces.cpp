/*
 * Shows reaction faces on a timer and shifts the face with the body's lean. The two work
 * separately: Show changes the sprite, FollowLean the position.
 */
#include "playfield/CatcherFaces.h"

#include <cmath>
#include <vector>

#include "core/GameSession.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

void CatcherFaces::Show(int happy) {
    Catcher& c = catcher_;
    const std::vector<Platform::Sprite>* faces = nullptr;
    switch (happy) {
        case 2:
            faces = &c.superFaces;
            break;
        case 1:
            faces = &c.positiveFaces;
            break;
        case 0:
            faces = &c.negativeFaces;
            break;
        default:
            throw Platform::ArgumentOutOfRangeError("happy", happy);
    }
    // The older sequence must be stopped, or its timer would put the default face back over the
    // new one too early.
    if (c.faceChangeRoutine) {
        c.StopSequence(c.faceChangeRoutine);
    }
    const int pick = Platform::Random::Range(0, static_cast<int>(faces->size()));
    c.faceChangeRoutine = c.StartSequence(FaceSequence(Platform::At(*faces, pick, "faces")));
}

Platform::Sequence CatcherFaces::FaceSequence(Platform::Sprite shown) {
    catcher_._faceRenderer->sprite = std::move(shown);
    co_await Platform::WaitForSeconds{catcher_.faceTime};
    catcher_._faceRenderer->sprite = catcher_.defaultFace;
}

void CatcherFaces::FollowLean() {
    const Catcher& c = catcher_;
    if (c.session->inFlip) {
        return;
    }
    // Taking the jolt out leaves the lean alone: a rotation of -46 with a dinkAmount of -50 is a
    // lean of 4, so with maxRotation 8 d is 0.5. The default faceMoveAmount then shifts the face
    // 0.45 sideways and 0.1 up.
    const float d = (c.rotation.z - c.dinkAmount) / c.maxRotation;
    c._faceTransform->SetLocalPosition(
        {c.facePos.x + d * 2.0f * c.faceMoveAmount.x, c.facePos.y + std::fabs(d * c.faceMoveAmount.y), 0.0f});
}

}  // namespace Mellop::Core
