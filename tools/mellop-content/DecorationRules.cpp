/*
 * Checks the authored decorations and estimates, for each theme, how much of the view its moving
 * parts can cover. CheckPiece tests a piece's fields and loads its sprite; PieceReach then puts
 * that sprite through the poses of its behaviour, and Reach keeps the box around all of them. The
 * boxes of the pieces and of the two dividers are added up and compared with a share of the view.
 * Boxes that overlap are each counted in full.
 */
#include "DecorationRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "core/QB.h"
#include "platform/Sprite.h"
#include "playfield/CatcherTemplate.h"
#include "playfield/Dancer.h"
#include "playfield/PulseDancer.h"
#include "playfield/SceneBuilder.h"
#include "playfield/ThemeBackdrop.h"

namespace Mellop::Core {

namespace {

using Platform::Vector2;

// Steps of a movement's progress, and of a curve's phase, that the reach is measured at.
constexpr int kPoseSteps = 32;
// Degrees between the poses of a piece that turns all the way round.
constexpr float kTurnStep = 5.0f;

// An axis-aligned box around points, world units.
struct Box {
    // Starts inside out, so that the first point sets all four sides. The upper sides need
    // lowest(), since min() of a float is its smallest positive value.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();

    void Add(Vector2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A box without points is still inside out and counts as 0, rather than as the product of two
    // huge numbers.
    float Area() const { return maxX < minX ? 0.0f : (maxX - minX) * (maxY - minY); }
};

// The drawing of a sprite about its pivot, and the box around it at each pose.
class Reach {
public:
    explicit Reach(const Platform::Sprite& sprite) {
        // The pivot is a fraction of the size: a sprite 2 units wide spans -1 to 1 with a pivot of
        // 0.5, and 0 to 2 with a pivot of 0.
        const Vector2 size = sprite.worldSize();
        const float x0 = -sprite.pivot.x * size.x;
        const float x1 = (1.0f - sprite.pivot.x) * size.x;
        const float y0 = -sprite.pivot.y * size.y;
        const float y1 = (1.0f - sprite.pivot.y) * size.y;
        corners_ = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}};
    }

    // The art scaled, then turned, then moved, as the transform places it.
    void Pose(Vector2 scale, float degrees, Vector2 offset) {
        // Each call only widens the box and nothing resets it, so one Reach must serve one moving
        // thing.
        const float c = std::cos(degrees * QB::DegToRad);
        const float s = std::sin(degrees * QB::DegToRad);
        for (const Vector2 corner : corners_) {
            const Vector2 p{corner.x * scale.x, corner.y * scale.y};
            box_.Add({p.x * c - p.y * s + offset.x, p.x * s + p.y * c + offset.y});
        }
    }
    float Area() const { return box_.Area(); }

private:
    std::array<Vector2, 4> corners_{};
    Box box_;
};

// The area a dancer can reach: sways to both sides, from rest to its peak.
float DancerReach(Reach reach, Vector2 scale, float rotation, const DancerSettings& d) {
    // The Reach came in by value, so these poses widen a copy and leave the caller's box as it
    // was.
    const float tilt = Dancer::ShortestTurn(0.0f, d.danceRotationAmount);
    // Includes both ends: 33 steps, from k = 0 at rest to k = 1 at the peak.
    for (int i = 0; i <= kPoseSteps; ++i) {
        const float k = static_cast<float>(i) / kPoseSteps;
        // With a scale amount of 1.2 this is 1 at rest, 1.1 halfway and 1.2 at the peak.
        const float grow = 1.0f + (d.danceScaleAmount - 1.0f) * k;
        // The tilt and the sideways move change sign together, while the vertical move stays the
        // same. With both sides measured, the side of the first sway makes no difference.
        for (const float side : {1.0f, -1.0f}) {
            reach.Pose(scale * grow, rotation + side * tilt * k,
                       {d.danceMoveAmount.x * side * k, d.danceMoveAmount.y * k});
        }
    }
    return reach.Area();
}

// The first behaviour found decides the measure. A piece with more than one is measured by that
// one alone, and CheckPiece reports it.
float PieceReach(const DecorationPiece& piece, const Platform::Sprite& sprite) {
    Reach reach(sprite);
    if (piece.dancer) {
        return DancerReach(reach, piece.scale, piece.rotation, *piece.dancer);
    }
    if (piece.pulseDancer) {
        // One pose is enough, as the pulse is measured as scale alone, without a turn or a move.
        reach.Pose(piece.scale * PulseDancer::PulseScale, piece.rotation, {});
        return reach.Area();
    }
    if (piece.faceDancer) {
        const FaceDancerSettings& f = *piece.faceDancer;
        // The curve may peak anywhere in its phase, so it is sampled all along and not just at its
        // ends.
        for (int i = 0; i <= kPoseSteps; ++i) {
            const float v = f.danceCurve.Evaluate(static_cast<float>(i) / kPoseSteps);
            for (const float side : {1.0f, -1.0f}) {
                reach.Pose(piece.scale, piece.rotation, {v * f.danceAmount.x * side, v * f.danceAmount.y});
            }
        }
        return reach.Area();
    }
    if (piece.coinSpin) {
        // Turns about the upright and the level axis only narrow it (and mirror it past edge-on);
        // a turn about z takes it all the way round.
        const bool turns = piece.coinSpin->rotationSpeed.z != 0.0f;
        // A full turn takes 72 angles, from 0 to 355. Otherwise the limit equals the step, so the
        // loop runs once, at angle 0.
        for (float a = 0.0f; a < (turns ? 360.0f : kTurnStep); a += kTurnStep) {
            for (const Vector2 mirror : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}}) {
                reach.Pose({piece.scale.x * mirror.x, piece.scale.y * mirror.y}, piece.rotation + a, {});
            }
        }
        return reach.Area();
    }
    return 0.0f;  // a still piece changes nothing
}

void CheckCurve(const Platform::AnimationCurve& curve, const std::string& field, const std::string& file,
                CheckContext& context) {
    if (curve.empty()) {
        context.Problem(file, field, "has no keys: it is read over the beat phase 0 to 1");
    } else if (curve.StartTime() > 0 || curve.EndTime() < 1) {
        context.Problem(file, field,
                        "keys span " + Number(curve.StartTime()) + " to " + Number(curve.EndTime()) +
                            "; it is read over the beat phase 0 to 1");
    }
}

// The piece's own rules; its sprite, when it can be loaded.
Platform::Sprite CheckPiece(const DecorationPiece& piece, const std::string& where, const std::string& file,
                            CheckContext& context) {
    if (piece.name.empty()) {
        context.Problem(file, where + ".name", "is empty: the piece's object is named by it");
    }
    // Stays empty when the piece names no file or a missing one; Check then leaves the piece out
    // of the sum.
    Platform::Sprite sprite;
    if (piece.sprite.empty()) {
        context.Problem(file, where + ".sprite", "is empty: a piece is a picture");
    } else if (!context.Exists(piece.sprite)) {
        context.Problem(file, where + ".sprite", "names a missing file \"" + piece.sprite + "\"");
    } else {
        sprite = Platform::Sprite::Load(context.root / piece.sprite, piece.sprite);
    }
    // Positions count from the middle of the view, hence half its size each way. Only the position
    // is tested, so a picture may hang over the edge.
    if (std::abs(piece.position.x) > DecorationRules::ViewWidth / 2 ||
        std::abs(piece.position.y) > DecorationRules::ViewHeight / 2) {
        context.Problem(
            file, where + ".position",
            "[" + Number(piece.position.x) + ", " + Number(piece.position.y) + "] is outside the view");
    }
    // A negative scale passes: it mirrors the picture, and only 0 flattens it.
    if (piece.scale.x == 0.0f || piece.scale.y == 0.0f) {
        context.Problem(file, where + ".scale", "has a 0: the piece would not show");
    }
    // Both limits are excluded: a piece that shares an order with the background or the shadow is
    // reported too.
    if (piece.sortingOrder <= ThemeBackdrop::SortingOrder ||
        piece.sortingOrder >= CatcherTemplate::ShadowOrder) {
        context.Problem(file, where + ".sortingOrder",
                        std::to_string(piece.sortingOrder) + " is not between the background (" +
                            std::to_string(ThemeBackdrop::SortingOrder) + ") and the catcher's shadow (" +
                            std::to_string(CatcherTemplate::ShadowOrder) + ")");
    }
    // None at all is fine: that is a still piece, which adds nothing to the moving area.
    if (piece.Behaviours() > 1) {
        context.Problem(file, where,
                        "has " + std::to_string(piece.Behaviours()) +
                            " behaviours: they would fight over its transform; a piece has one");
    }
    if (piece.dancer) {
        // The negated test also catches NaN.
        if (!(piece.dancer->danceScaleAmount > 0.0f)) {
            context.Problem(file, where + ".dancer.danceScaleAmount", "must be above 0");
        }
        if (piece.dancer->dir != 1 && piece.dancer->dir != -1) {
            context.Problem(file, where + ".dancer.dir", "must be 1 or -1, the side of the first sway");
        }
    }
    if (piece.pulseDancer && piece.pulseDancer->startOnLoop < 0) {
        context.Problem(file, where + ".pulseDancer.startOnLoop", "is negative");
    }
    if (piece.faceDancer) {
        CheckCurve(piece.faceDancer->danceCurve, where + ".faceDancer.danceCurve", file, context);
    }
    return sprite;
}

}  // namespace

void DecorationRules::Check(const Decorations& record, const GameData& data, const std::string& file,
                            CheckContext& context) {
    if (record.catcherFace) {
        CheckCurve(record.catcherFace->danceCurve, "catcherFace.danceCurve", file, context);
        // Each axis is held to the limit by its size, so a bob to the left or downwards is judged
        // like one to the right or upwards.
        const Vector2 bob = record.catcherFace->danceAmount;
        if (std::abs(bob.x) > MaxFaceBob || std::abs(bob.y) > MaxFaceBob) {
            context.Problem(file, "catcherFace.danceAmount",
                            "[" + Number(bob.x) + ", " + Number(bob.y) +
                                "] would carry the face off the body (at most " + Number(MaxFaceBob) +
                                " each way)");
        }
    }
    if (record.coinSpin && record.coinSpin->maxRotationSpeed == 0.0f) {
        context.Problem(file, "coinSpin.maxRotationSpeed", "is 0: the coins would not turn");
    }

    // Square world units, the same as the boxes are measured in. FlashShare is a fraction; the
    // message multiplies it by 100 to show a percentage.
    const float flashArea = FlashShare * ViewWidth * ViewHeight;
    std::set<std::string> seen;
    for (std::size_t t = 0; t < record.themes.size(); ++t) {
        const ThemeDecorations& set = record.themes[t];
        const std::string where = Indexed("themes", t);
        const auto theme = std::find_if(data.themes.begin(), data.themes.end(),
                                        [&](const GameTheme& g) { return g.assetName == set.theme; });
        // Only themes that were found enter the set, so an unknown name is not also called a
        // duplicate. The pieces of either kind are still checked below.
        if (theme == data.themes.end()) {
            context.Problem(file, where + ".theme", "\"" + set.theme + "\" is not a theme of the game data");
        } else if (!seen.insert(set.theme).second) {
            context.Problem(file, where + ".theme", "\"" + set.theme + "\" has pieces listed twice");
        }

        // Starts again for each entry, as the limit applies to one theme's set at a time.
        float moving = 0.0f;
        // The end test must come first, since reading the divider through the end iterator is
        // undefined.
        if (theme != data.themes.end() && context.Exists(theme->divider)) {
            DancerSettings divider;
            // The record holds no divider settings, so the measure takes the constants that
            // SceneBuilder has for them.
            divider.danceRotationAmount = SceneBuilder::DividerDanceRotation;
            divider.danceScaleAmount = SceneBuilder::DividerDanceScale;
            const float s = SceneBuilder::DividerScale;
            // One divider is measured and counted twice, for the pair.
            moving += 2.0f * DancerReach(Reach(Platform::Sprite::Load(context.root / theme->divider)), {s, s},
                                         0.0f, divider);
        }
        for (std::size_t p = 0; p < set.pieces.size(); ++p) {
            const DecorationPiece& piece = set.pieces[p];
            const Platform::Sprite sprite = CheckPiece(piece, where + Indexed(".pieces", p), file, context);
            // Without a sprite there is no size to measure; CheckPiece has already reported an
            // empty or missing name.
            if (sprite) {
                moving += PieceReach(piece, sprite);
            }
        }
        // Reaching exactly the limit still passes.
        if (moving > flashArea) {
            context.Problem(file, where,
                            "its moving pieces and dividers reach " + Number(moving) +
                                " square units, over " + Number(FlashShare * 100.0f) + "% of the view (" +
                                Number(flashArea) + "): moving together on the beat, they would flash");
        }
    }
}

}  // namespace Mellop::Core
