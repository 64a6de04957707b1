#pragma once
// The catcher on a headless playfield: the round rules with their stand-ins (RoundScene), the
// playfield camera, the touch manager and the catcher built from its template, with the shared art
// read from the source tree's content. The view is the reference one: 10 units high, 5.625 wide,
// centred on the origin, 192 pixels per unit; the floor line is at y = -2, the catch line at -1.
#include <filesystem>
#include <vector>

#include "app/PlayfieldStep.h"
#include "app/ViewStep.h"
#include "content/ContentSprites.h"
#include "core/ClipSource.h"
#include "core/RoundFakes.h"
#include "music/MusicBeatT.h"
#include "platform/Camera.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "playfield/Catcher.h"
#include "playfield/CatcherTemplate.h"
#include "playfield/Filler.h"
#include "playfield/GameplayScreen.h"
#include "playfield/PlayfieldBounds.h"
#include "playfield/PlayfieldFakes.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core::Testing {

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
        Gameplay& g = round.g;
        ViewStep::Build(g);
        camera = g.camera;
        g.gameplayScreen = &screens;
        g.bounds = &bounds;
        g.sprites = &sprites;
        g.clips = &clips;
        g.beat = &beat;
        // Still unless a test authors a sway or a squash.
        g.catcherDance = {};
        g.catcherCatch = {};
        PlayfieldStep::BuildTouch(g);
        touch = g.playfield.touch;
        PlayfieldStep::SpawnCatcher(g);
        catcher = g.playfield.catcher;
        root = &catcher->gameObject();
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
