/*
 * Answers a catch with a squash that runs as a sequence of its own, while the sparkle and the new
 * mini are added at once. The sequence reports only through catchPos.y.
 */
#include "playfield/CatcherBowl.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"
#include "playfield/Filler.h"

namespace Mellop::Core {

void CatcherBowl::Catch() {
    Catcher& c = catcher_;
    c.StartSequence(SquashSequence());
    if (c.catchParticleContainer != nullptr) {
        c.Spawn(c.catchParticle, c.catchParticleContainer->position(),
                &c.catchParticleContainer->gameObject(), Catcher::CatchParticleLifetime);
    }
    Add(1);
}

void CatcherBowl::Empty() {
    if (catcher_.filler != nullptr) {
        catcher_.filler->Clear();
    }
}

void CatcherBowl::Add(int count) {
    if (catcher_.filler == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        catcher_.filler->Add1();
    }
}

Platform::Sequence CatcherBowl::SquashSequence() {
    Catcher& c = catcher_;
    co_await Platform::NextFrame{};
    float elapsed = 0.0f;
    while (elapsed < Catcher::CatchTime) {
        // Time is added before the curve is read, so the last sample can lie past 1: frames of
        // 0.03 s read it at 0.3, 0.6, 0.9 and 1.2. The reset after the loop ends the squash at
        // exactly zero.
        elapsed += c.time().deltaTime();
        c.catchPos.y = c.catchCurve.Evaluate(elapsed / Catcher::CatchTime);
        co_await Platform::NextFrame{};
    }
    c.catchPos.y = 0.0f;
}

}  // namespace Mellop::Core
