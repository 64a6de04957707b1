/*
 * Turns the finger or the keys into a target for the catcher's root, then moves the root towards
 * it. Update writes the target into myPos and Follow reads it, so Follow has to come after Update
 * to act on the same frame's input. TouchStarted sets the two anchors a drag is measured from, and
 * running_ tells Follow whether to place the root or let it glide.
 */
#include "playfield/CatcherControls.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "platform/Errors.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"
#include "playfield/CatcherReach.h"
#include "playfield/KeyControls.h"
#include "playfield/PlayfieldBounds.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core {

namespace {
// The root glides back to the middle this much slower outside play.
constexpr float IdleFollowFactor = 0.2f;
}  // namespace

void CatcherControls::TouchStarted() {
    // A run left over from the keys would make Follow jump the root to the finger's target instead
    // of gliding there.
    running_ = false;
    catcher_.state = Catcher::State::InControl;
    catcher_.myTouchStartPos = catcher_._transform->position().xy();
    catcher_.touchStartPos = catcher_.touchManager->touchStartWorldPos;
}

float CatcherControls::leftLimit() const {
    return Limits().left;
}

float CatcherControls::rightLimit() const {
    return Limits().right;
}

CatcherControls::Range CatcherControls::Limits() const {
    const Range limits{catcher_.area->BottomLeft().x + reach_.leftMargin(),
                       catcher_.area->TopRight().x - reach_.rightMargin()};
    // Crossed limits collapse to one point, since std::clamp needs its low bound no higher than
    // its high one: left 0.3 and right -0.1 both become 0.1.
    if (limits.left > limits.right) {
        const float middle = (limits.left + limits.right) * 0.5f;
        return {middle, middle};
    }
    return limits;
}

void CatcherControls::Update() {
    // A finger takes precedence: while it is down the key state is not read at all.
    if (catcher_.touchManager->touchActive) {
        Steer();
    } else if (catcher_.keys != nullptr && catcher_.keys->steering && catcher_.session->GameActive) {
        KeySteer();
    }
    if (!catcher_.session->GameActive) {
        catcher_.myPos.x = 0.0f;  // glides back to the middle
    }
}

void CatcherControls::Steer() {
    catcher_.touchPos = catcher_.touchManager->touchWorldPos;
    const float m = catcher_.settings->touchMultiplier;
    // Edges that meet exactly still pass; the error carries edgeOfScreen in rounded hundredths, so
    // 0.5 is reported as 50.
    if (catcher_.area->BottomLeft().x + catcher_.edgeOfScreen >
        catcher_.area->TopRight().x - catcher_.edgeOfScreen) {
        throw Platform::ArgumentOutOfRangeError("edgeOfScreen", std::lround(catcher_.edgeOfScreen * 100.0f));
    }
    const float left = leftLimit();
    const float right = rightLimit();
    const float target = catcher_.myTouchStartPos.x + (catcher_.touchPos.x - catcher_.touchStartPos.x) * m;
    const float x = std::clamp(target, left, right);
    // Pushing past an edge drags the anchor along with the finger, so that moving back moves the
    // catcher at once. A multiplier of 0 holds the catcher still and needs no anchor.
    if (m != 0.0f) {
        // With root anchor 1, finger anchor 2, finger at 3 and m 1.5, the target is 2.5. A right
        // limit of 2 moves the finger anchor to about 2.33, so the same finger now gives exactly
        // 2.
        catcher_.touchStartPos.x += (target - x) / m;
    }
    catcher_.myPos = {catcher_.session->GameActive ? x : 0.0f, catcher_.centerPos.y};
}

void CatcherControls::KeySteer() {
    const KeyControls& keys = *catcher_.keys;
    const float rootX = catcher_._transform->position().x;
    catcher_.state = Catcher::State::InControl;
    switch (keys.command) {
        case KeyControls::Command::None:
            // After a run the target is pinned to the root. After a lane or stick command running_
            // is false, so the target stays and the glide finishes.
            if (running_) {
                catcher_.myPos.x = rootX;  // let go: it stops where it is
            }
            return;
        case KeyControls::Command::Run: {
            running_ = true;
            const float speed = keys.dash ? KeyControls::DashSpeed : KeyControls::RunSpeed;
            const float step = keys.run * speed * catcher_.time().deltaTime();
            // The step starts from the root's actual place, not the old target, so a run that
            // interrupts a glide does not jump.
            catcher_.myPos = {std::clamp(rootX + step, leftLimit(), rightLimit()), catcher_.centerPos.y};
            return;
        }
        case KeyControls::Command::Lane:
            running_ = false;
            catcher_.myPos = {std::clamp(catcher_.gameManager->LaneX(keys.lane), leftLimit(), rightLimit()),
                              catcher_.centerPos.y};
            return;
        case KeyControls::Command::Stick: {
            running_ = false;
            // Maps -1..1 onto 0..1 between the limits: stick 0.5 gives share 0.75, which is x = 1
            // for limits -2 and 2.
            const float share = (std::clamp(keys.stick, -1.0f, 1.0f) + 1.0f) * 0.5f;
            catcher_.myPos = {leftLimit() + (rightLimit() - leftLimit()) * share, catcher_.centerPos.y};
            return;
        }
    }
}

void CatcherControls::Follow(float dt) {
    Platform::Transform& root = *catcher_._transform;
    if (running_ && catcher_.session->GameActive && catcher_.state == Catcher::State::InControl) {
        // A run moves the root itself: it is where the keys took it.
        root.SetPosition({catcher_.myPos.x, catcher_.myPos.y, 0.0f});
        return;
    }
    // Stays 0 during play when the catcher is not in control, which leaves the root where it is.
    float follow = 0.0f;
    if (!catcher_.session->GameActive) {
        follow = std::clamp(dt * catcher_.moveLerp * IdleFollowFactor, 0.0f, 1.0f);
    } else if (catcher_.state == Catcher::State::InControl) {
        // The cap at 1 keeps a long frame from overshooting: dt 0.02 with moveLerp 10 covers 0.2
        // of the way, dt 0.2 lands on the target.
        follow = std::clamp(dt * catcher_.moveLerp, 0.0f, 1.0f);
    }
    if (follow > 0.0f) {
        const Platform::Vector2 moved = Platform::Vector2::Lerp(root.position().xy(), catcher_.myPos, follow);
        root.SetPosition({moved.x, moved.y, 0.0f});
    }
}

}  // namespace Mellop::Core
