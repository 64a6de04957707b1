#pragma once
// The catcher on a headless playfield: the round rules with their stand-ins (RoundScene), the
// playfield camera, the touch manager and the catcher built from its template, with the shared art
// read from the source tree's content. The view is the reference one: 10 units high, 5.625 wide,
// centred on the origin, 192 pixels per unit; the floor line is at y = -2, the catch line at -1.
#include <filesystem>
#include <vector>

#include "BuildTree.h"
#include "content/ContentSprites.h"
#include "core/RoundFakes.h"
#include "music/MusicBeatT.h"
#include "platform/Camera.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "playfield/Catcher.h"
#include "playfield/CatcherTemplate.h"
#include "playfield/ClipSource.h"
#include "playfield/Filler.h"
#include "playfield/GameplayScreen.h"
#include "playfield/PlayfieldBounds.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core::Testing {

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

struct CatcherScene {
    // The stand-ins outlive the round's scene, whose objects let go of them as they are destroyed.
    FakeBounds bounds;
    FakeGameplayScreen screens;
    ContentSprites sprites;
    RecordingClips clips;
    MusicBeatT beat;
    RoundScene round;
    Platform::Camera* camera = nullptr;
    TouchManager* touch = nullptr;
    Catcher* catcher = nullptr;
    Platform::GameObject* root = nullptr;
    int flips = 0;  // flip dust spawned: one per flip started

    CatcherScene() {
        Platform::ContentRoot::Override(SourceContent());
        Platform::Scene& scene = round.scene;
        scene.Create("Camera", [&](Platform::GameObject& o) { camera = &o.AddComponent<Platform::Camera>(); },
                     nullptr, {0.0f, 0.0f, -10.0f});
        scene.Create("Touch", [&](Platform::GameObject& o) {
            touch = &o.AddComponent<TouchManager>();
            touch->cam = camera;
            touch->screens = &screens;
        });
        CatcherWiring wiring;
        wiring.gameManager = round.manager;
        wiring.session = round.session;
        wiring.settings = round.settings;
        wiring.touchManager = touch;
        wiring.beat = &beat;
        wiring.area = &bounds;
        wiring.screens = &screens;
        wiring.sprites = &sprites;
        wiring.clips = &clips;
        // Still unless a test authors a sway or a squash.
        wiring.danceCurve = {};
        wiring.catchCurve = {};
        root = &CatcherTemplate::Make(wiring).Instantiate(scene, bounds.FloorCenter());
        catcher = dynamic_cast<Catcher*>(root->components().front().get());
        catcher->jumpFlipDustParticles =
            Platform::Template("dust", [this](Platform::GameObject&) { ++flips; });
    }

    ~CatcherScene() { Platform::ContentRoot::Override({}); }

    Platform::HeadlessDriver& driver() { return round.driver; }
    void Step(int frames = 1) { round.driver.RunFrames(frames); }
    float rootX() const { return root->transform().position().x; }
    // The finger at a world point (down), or lifted where it was.
    void Finger(Vector2 world) {
        lastFinger_ = world;
        round.driver.SetTouch(true, WindowOf(world));
    }
    void Lift() { round.driver.SetTouch(false, WindowOf(lastFinger_)); }
    // Frames until the flip under way ends (at most `limit`).
    int FramesUntilFlipEnds(int limit = 100) {
        int frames = 0;
        while (round.session->inFlip && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

private:
    Vector2 lastFinger_;
};

}  // namespace Mellop::Core::Testing
