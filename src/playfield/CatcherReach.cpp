/*
 * Reduces the body's drawn quads to corner points in the body's frame and answers every question
 * about reach from those points. Measure stores the corners and their unturned span; SpanAt turns
 * the corners by a given angle, and the margins use the stored span. Art that changes later counts
 * only after another Measure.
 */
#include "playfield/CatcherReach.h"

#include <algorithm>
#include <cmath>

#include "platform/Affine2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

using Platform::Vector2;

void CatcherReach::Measure() {
    const Catcher& c = catcher_;
    corners_.clear();
    // Going through the body's inverse cancels its own offset and turn, so a measure taken in
    // mid-lean gives the same corners as one at rest.
    const Platform::Affine2D toBody = c._bodyTransform->LocalToWorld().Inverse();
    for (const Platform::SpriteRenderer* part : c.bodyArt) {
        if (part == nullptr || !part->isActiveAndEnabled() || !part->sprite.valid()) {
            continue;
        }
        const Vector2 size = part->drawSize();
        const Vector2 lo{-part->sprite.pivot.x * size.x, -part->sprite.pivot.y * size.y};
        const Vector2 hi = lo + size;
        const Platform::Affine2D inBody = toBody * part->transform().LocalToWorld();
        for (const Vector2 corner : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
            corners_.push_back(inBody.Apply(corner));
        }
    }
    rest_ = SpanAt(0.0f);
}

CatcherReach::Span CatcherReach::SpanAt(float degrees) const {
    const float r = degrees * Platform::Affine2D::kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Starting from zero keeps the pivot inside the span: corners from 0.2 to 0.6 give left 0 and
    // right 0.6.
    Span span;
    for (const Vector2 corner : corners_) {
        const float x = corner.x * cs - corner.y * sn;
        span.left = std::min(span.left, x);
        span.right = std::max(span.right, x);
    }
    return span;
}

float CatcherReach::leftMargin() const {
    // With the body centre at 0.1 and a rest span of -0.7 to 0.7, the art needs 0.6 on this side
    // and 0.8 on the right.
    return std::max(catcher_.edgeOfScreen, -catcher_.bodyCenter.x - rest_.left);
}

float CatcherReach::rightMargin() const {
    return std::max(catcher_.edgeOfScreen, catcher_.bodyCenter.x + rest_.right);
}

}  // namespace Mellop::Core
