// The catcher at the screen edges, in every theme of the content: driven to either edge by the
// finger (once with a stalled frame on the way), held there steering, flipped there and left there
// swaying, every sprite it draws stays inside the view, and its catch point still reaches the
// outermost lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "playfield/CatcherScene.h"

namespace Mellop::Core::Testing {
namespace {

constexpr auto kDouble = static_cast<std::size_t>(BeatSpeed::Double);
// Far enough for the drag (times the multiplier 4) to push the target past either edge.
constexpr float kFarFinger = 3.0f;
// Float rounding of the transform chain.
constexpr float kSlack = 1e-4f;
// Once settled at an edge the catch point stays this near the drawn body (the steered sway, and
// the lean that the view holds in), so that what is caught is what falls into the bowl that shows.
constexpr float kUnderTheBody = 0.1f;

struct Span {
    float left = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
};

// The horizontal span, in world units, of the quads of every sprite renderer that draws in the
// tree under `node` (its object active, the renderer enabled, a sprite to show).
void AddDrawnSpan(const Platform::Transform& node, Span& span) {
    if (!node.gameObject().activeInHierarchy()) {
        return;
    }
    for (const auto& component : node.gameObject().components()) {
        const auto* renderer = dynamic_cast<const Platform::SpriteRenderer*>(component.get());
        if (renderer == nullptr || !renderer->enabled() || !renderer->sprite.valid() ||
            renderer->tint.a <= 0.0f) {
            continue;
        }
        const Vector2 size = renderer->drawSize();
        const Vector2 lo{-renderer->sprite.pivot.x * size.x, -renderer->sprite.pivot.y * size.y};
        const Vector2 hi = lo + size;
        const Platform::Affine2D m = node.LocalToWorld();
        for (const Vector2 corner : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
            const float x = m.Apply(corner).x;
            span.left = std::min(span.left, x);
            span.right = std::max(span.right, x);
        }
    }
    for (const Platform::Transform* child : node.children()) {
        AddDrawnSpan(*child, span);
    }
}

std::vector<std::string> ContentThemes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourceContent() / "themes")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A catcher dressed in a content theme, with the default sway on a beat of 120 per minute and a
// full bowl, stepped at a fixed frame rate.
class EdgeRun {
public:
    EdgeRun(const GameTheme& theme, float frameTime) : frameTime_(frameTime) {
        s_.round.registry.gameData.themes[0] = theme;
        s_.catcher->danceCurve = CatcherWiring::DefaultDanceCurve();
        s_.driver().SetFrameTime(frameTime);
        s_.round.StartUp();
        s_.screens.homeScreenShow.Raise(false);
        s_.screens.homeScreenShow.Raise(false);
    }

    CatcherScene& scene() { return s_; }
    // How far the catch point is from the body's drawn pivot.
    float catchOffBody() { return s_.round.manager->catchPos.x - s_.catcher->_bodyTransform->position().x; }

    // Steps `seconds`, recording how far the art goes past the view's edges on every frame (flips
    // included) and the catch point's widest reach.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / frameTime_));
        for (int i = 0; i < frames; ++i) {
            Frame(frameTime_);
        }
    }
    // One stalled frame, as long as the engine lets a frame be.
    void LongFrame() {
        s_.driver().SetFrameTime(Platform::Time::kMaxDeltaTime);
        Frame(Platform::Time::kMaxDeltaTime);
        s_.driver().SetFrameTime(frameTime_);
    }

    float overhangLeft = -std::numeric_limits<float>::infinity();
    float overhangRight = -std::numeric_limits<float>::infinity();
    float reachLeft = 0.0f;
    float reachRight = 0.0f;

private:
    void Frame(float seconds) {
        // Two beats a second: the two-beat phase goes round once a second.
        float& phase = s_.beat.beatTs[kDouble];
        phase = std::fmod(phase + seconds, 1.0f);
        s_.Step();
        Span span;
        AddDrawnSpan(s_.root->transform(), span);
        overhangLeft = std::max(overhangLeft, s_.bounds.bottomLeft.x - span.left);
        overhangRight = std::max(overhangRight, span.right - s_.bounds.topRight.x);
        const float catchX = s_.round.manager->catchPos.x;
        reachLeft = std::min(reachLeft, catchX);
        reachRight = std::max(reachRight, catchX);
    }

    CatcherScene s_;
    float frameTime_;
};

TEST(CatcherEdges, EveryThemesArtStaysOnScreenAtBothEdgesAndTheCatchPointReachesTheOuterLanes) {
    const std::vector<std::string> themes = ContentThemes();
    ASSERT_GE(themes.size(), 10u);
    for (const std::string& name : themes) {
        ContentLoader loader(SourceContent());
        GameTheme theme;
        ASSERT_TRUE(loader.LoadTheme(name, theme)) << name;
        for (const float fps : {20.0f, 60.0f, 144.0f}) {
            SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(fps)) + " fps");
            EdgeRun run(theme, 1.0f / fps);
            CatcherScene& s = run.scene();
            // The outermost lanes lie a quarter of the view's width out from the middle.
            const float outerLane = (s.bounds.topRight.x - s.bounds.bottomLeft.x) * 0.25f;

            // From the middle to the left edge and on to the right edge, steering all the way.
            s.Finger({0.0f, 0.0f});
            s.Step();
            s.Finger({-kFarFinger, 0.0f});
            run.Run(2.0f);
            EXPECT_LE(run.reachLeft, -outerLane);
            EXPECT_NEAR(run.catchOffBody(), 0.0f, kUnderTheBody);
            s.Finger({kFarFinger, 0.0f});
            run.LongFrame();  // most of the way across in one frame: the lag runs far ahead
            run.Run(2.0f);
            EXPECT_GE(run.reachRight, outerLane);
            EXPECT_NEAR(run.catchOffBody(), 0.0f, kUnderTheBody);
            // Let go at the right edge: it flips and then sways there, unsteered, at full swing.
            s.Lift();
            run.Run(2.0f);
            // Back to the left edge and let go there.
            s.Finger({kFarFinger, 0.0f});
            s.Step();
            s.Finger({-kFarFinger, 0.0f});
            run.Run(2.0f);
            s.Lift();
            run.Run(2.0f);

            EXPECT_LE(run.overhangLeft, kSlack) << "units past the left edge";
            EXPECT_LE(run.overhangRight, kSlack) << "units past the right edge";
        }
    }
}

}  // namespace
}  // namespace Mellop::Core::Testing
