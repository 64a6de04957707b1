#pragma once
// Stand-ins for what the playfield's parts ask of the parts around them: the view's bounds, the
// screen controller's in-play flag and home event, a clip source that records what is asked; and
// where the reference view puts a world point in window pixels.
#include <filesystem>
#include <vector>

#include "BuildTree.h"
#include "core/ClipSource.h"
#include "platform/AudioClip.h"
#include "platform/Event.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "playfield/GameplayScreen.h"
#include "playfield/PlayfieldBounds.h"

namespace Mellop::Core::Testing {

using Platform::Vector2;
using Platform::Vector3;

struct FakeBounds : PlayfieldBounds {
    Vector2 bottomLeft{-2.8125f, -5.0f};
    Vector2 topRight{2.8125f, 5.0f};
    Vector2 BottomLeft() const override { return bottomLeft; }
    Vector2 TopRight() const override { return topRight; }
    Vector3 FloorCenter() const override { return {0.0f, -2.0f, 0.0f}; }
    Vector3 CatchFromCenter() const override { return {0.0f, -1.0f, 0.0f}; }
};

struct FakeGameplayScreen : GameplayScreen {
    bool playing = true;
    Platform::Event<bool> homeScreenShow;
    bool IsInGamePlay() const override { return playing; }
    Platform::Event<bool>& HomeScreenShown() override { return homeScreenShow; }
};

struct RecordingClips : ClipSource {
    std::vector<ClipRef> asked;
    Platform::AudioClipPtr Get(const ClipRef& clip) override {
        asked.push_back(clip);
        return nullptr;
    }
};

inline std::filesystem::path SourceContent() {
    return BuildTree::SourceDir() / "content";
}

// Window pixels (y down) of a world point on the reference view.
inline Vector2 WindowOf(Vector2 world) {
    constexpr float pixelsPerUnit = 192.0f;
    return {540.0f + world.x * pixelsPerUnit, 960.0f - world.y * pixelsPerUnit};
}

}  // namespace Mellop::Core::Testing
