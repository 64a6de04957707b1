// The catcher on a headless playfield, frame by frame: the drag with its multiplier and edge
// anchor, the flip, the bowl, the reactions and the theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "playfield/CatcherScene.h"

namespace Mellop::Core::Testing {
namespace {

constexpr float kRightLimit = 2.8125f - 0.5f;  // the view's right edge less edgeOfScreen
constexpr float kNear = 1e-4f;
constexpr auto kDouble = static_cast<std::size_t>(BeatSpeed::Double);

bool IsOneOf(const Platform::Sprite& sprite, const std::vector<Platform::Sprite>& list) {
    return std::find(list.begin(), list.end(), sprite) != list.end();
}

TEST(CatcherControls, TheTargetIsWhereItStoodPlusTheDragTimesTheMultiplier) {
    const struct {
        float multiplier;
        float drag;
        float target;
    } cases[] = {
        {4.0f, 0.25f, 1.0f},  // the player's default sensitivity
        {2.0f, 0.25f, 0.5f},
        {4.0f, -0.3f, -1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        CatcherScene s;
        s.round.StartUp();
        s.round.settings->touchMultiplier = c.multiplier;
        s.Finger({0.1f, 0.5f});
        s.Step();
        EXPECT_EQ(s.catcher->state, Catcher::State::InControl);
        EXPECT_NEAR(s.catcher->touchStartPos.x, 0.1f, kNear);

        s.Finger({0.1f + c.drag, 1.5f});  // only the horizontal drag counts
        s.Step();
        EXPECT_NEAR(s.catcher->myPos.x, c.target, kNear);
        EXPECT_FLOAT_EQ(s.catcher->myPos.y, -2.0f);

        s.Step(120);  // it follows at moveLerp 5 per second
        EXPECT_NEAR(s.rootX(), c.target, 1e-3f);
        EXPECT_FLOAT_EQ(s.root->transform().position().y, -2.0f);
    }
}

TEST(CatcherControls, PushingPastTheEdgeDragsTheAnchorSoThatMovingBackMovesAtOnce) {
    CatcherScene s;
    s.round.StartUp();
    s.Finger({0.0f, 0.0f});
    s.Step();
    s.Finger({kRightLimit / 4.0f, 0.0f});  // the target reaches the right limit
    s.Step();
    EXPECT_NEAR(s.catcher->myPos.x, kRightLimit, kNear);

    s.Finger({kRightLimit / 4.0f + 1.0f, 0.0f});  // one unit further right
    s.Step();
    EXPECT_NEAR(s.catcher->myPos.x, kRightLimit, kNear);
    EXPECT_NEAR(s.catcher->touchStartPos.x, 1.0f, kNear);  // the anchor went along

    s.Finger({kRightLimit / 4.0f + 0.9f, 0.0f});  // and 0.1 back
    s.Step();
    EXPECT_NEAR(s.catcher->myPos.x, kRightLimit - 0.4f, kNear);

    // The left edge holds the same way.
    s.Finger({-5.0f, 0.0f});
    s.Step();
    EXPECT_NEAR(s.catcher->myPos.x, -kRightLimit, kNear);
    s.Finger({-4.9f, 0.0f});
    s.Step();
    EXPECT_NEAR(s.catcher->myPos.x, -kRightLimit + 0.4f, kNear);
}

TEST(CatcherControls, AViewNoWiderThanBothMarginsIsAnArgumentError) {
    CatcherScene s;
    s.bounds.bottomLeft.x = -0.4f;
    s.bounds.topRight.x = 0.4f;
    s.round.StartUp();
    s.Finger({0.0f, 0.0f});
    EXPECT_THROW(s.Step(), Platform::ArgumentOutOfRangeError);
}

TEST(CatcherControls, OutsidePlayItGlidesBackToTheMiddleAtAFifthOfTheRate) {
    CatcherScene s;
    s.round.StartUp();
    s.Finger({0.0f, 0.0f});
    s.Step();
    s.Finger({0.25f, 0.0f});
    s.Step(200);
    ASSERT_NEAR(s.rootX(), 1.0f, 1e-3f);
    s.round.session->GameActive = false;
    const float before = s.rootX();
    s.Step();
    EXPECT_NEAR(s.catcher->myPos.x, 0.0f, kNear);  // the finger no longer steers
    EXPECT_NEAR(s.rootX(), before * (1.0f - 5.0f * 0.2f / 60.0f), kNear);
}

TEST(CatcherFlip, ALiftStopsTheCatcherWhereItIsAndFlipsItOnceNotAgainWithinTheFlip) {
    CatcherScene s;
    s.round.StartUp();
    s.Finger({0.0f, 0.0f});
    s.Step();
    s.Finger({0.5f, 0.0f});  // off towards x = 2
    s.Step(5);
    const float travelling = s.rootX();
    ASSERT_GT(travelling, 0.2f);
    ASSERT_LT(travelling, 1.9f);

    // Step 1: the lift flips it and it stays where it was.
    s.Lift();
    s.Step();
    EXPECT_EQ(s.catcher->state, Catcher::State::Idle);
    EXPECT_TRUE(s.round.session->inFlip);
    EXPECT_EQ(s.flips, 1);
    EXPECT_FLOAT_EQ(s.rootX(), travelling);

    // Step 2: a second lift within the flip starts none.
    s.Finger({0.5f, 0.0f});
    s.Step();
    s.Lift();
    s.Step();
    EXPECT_EQ(s.flips, 1);

    // Step 3: the flip hops 0.2 high and turns once, then ends 0.3 s after the lift.
    float highest = 0.0f;
    float turned = 0.0f;
    int frames = 2;
    while (s.round.session->inFlip && frames < 60) {
        highest = std::max(highest, s.catcher->flipPos.y);
        turned = std::max(turned, std::fabs(s.catcher->flipAmount));
        s.Step();
        ++frames;
    }
    EXPECT_NEAR(highest, 0.2f, 0.005f);
    EXPECT_NEAR(turned, 360.0f, 5.0f);  // 1 - (2/18)^2 of a turn on its last shown frame
    EXPECT_NEAR(frames, 18, 1);         // 0.3 s at 60 frames a second
    EXPECT_EQ(s.catcher->flipAmount, 0.0f);
    EXPECT_EQ(s.catcher->flipPos.y, 0.0f);
    EXPECT_FLOAT_EQ(s.rootX(), travelling);

    // Step 4: once it has ended, a lift flips again.
    s.Finger({0.5f, 0.0f});
    s.Step();
    s.Lift();
    s.Step();
    EXPECT_EQ(s.flips, 2);
}

TEST(CatcherFlip, DoFlipDuringAFlipStartsASecondOverlappingFlip) {
    CatcherScene s;
    s.round.StartUp();
    s.catcher->DoFlip();
    s.Step(9);
    s.catcher->DoFlip();
    EXPECT_EQ(s.flips, 2);
    s.FramesUntilFlipEnds();  // the first one ends and clears the flag
    EXPECT_FALSE(s.round.session->inFlip);
    EXPECT_NE(s.catcher->flipAmount, 0.0f);  // the second still turns
    s.Step(12);
    EXPECT_EQ(s.catcher->flipAmount, 0.0f);
}

TEST(CatcherFlip, PausingFreezesAFlipAndResumingFinishesIt) {
    CatcherScene s;
    s.round.StartUp();
    s.catcher->DoFlip();
    const int unpaused = s.FramesUntilFlipEnds();

    s.catcher->DoFlip();
    s.Step(6);
    s.round.manager->Pause();
    s.Step();  // the wait that began before the pause still advances, by no time
    const float turned = s.catcher->flipAmount;
    const float lifted = s.catcher->flipPos.y;
    const float bodyAngle = s.catcher->_bodyTransform->localRotation();
    ASSERT_NE(turned, 0.0f);
    s.Step(30);
    EXPECT_TRUE(s.round.session->inFlip);
    EXPECT_EQ(s.catcher->flipAmount, turned);
    EXPECT_EQ(s.catcher->flipPos.y, lifted);
    EXPECT_EQ(s.catcher->_bodyTransform->localRotation(), bodyAngle);

    s.round.manager->Resume();
    // One frame for the wait that began paused, then the rest of the flip.
    EXPECT_EQ(s.FramesUntilFlipEnds(), unpaused - 6 + 1);
    EXPECT_EQ(s.catcher->flipAmount, 0.0f);
}

TEST(CatcherBowl, ACatchAddsOneMiniTheHomeScreenThreeAndANewGameEmptiesIt) {
    CatcherScene s;
    s.round.registry.gameData.themes[0].miniCatchableBody = "themes/Mellop/mini.svg";
    s.round.StartUp();
    s.Step();
    const Filler& filler = *s.catcher->filler;
    ASSERT_EQ(filler.fillers.size(), 6u);
    EXPECT_EQ(filler.shownCount(), 0);
    EXPECT_EQ(filler.fillers[0]->sprite.name(), "themes/Mellop/mini.svg");

    GameManager& manager = *s.round.manager;
    EXPECT_EQ(manager.catchPos, Vector2(0.0f, -1.0f));  // published by the catcher
    auto catchOne = [&] { EXPECT_TRUE(manager.CheckForCatch(manager.catchPos.x, 0.05f, false).caught); };
    catchOne();
    EXPECT_EQ(filler.shownCount(), 1);
    EXPECT_TRUE(filler.fillers[0]->enabled());
    s.screens.homeScreenShow.Raise(false);
    EXPECT_EQ(filler.shownCount(), 4);
    catchOne();
    catchOne();
    catchOne();
    EXPECT_EQ(filler.shownCount(), 6);  // full, and it stays full
    manager.OnNewGame.Raise();
    EXPECT_EQ(filler.shownCount(), 0);
    EXPECT_EQ(filler.fillAmount, -1);
}

TEST(CatcherReactions, ACatchSquashesSparklesAndSmilesForFaceTime) {
    CatcherScene s;
    s.round.StartUp();
    s.catcher->catchCurve = Platform::AnimationCurve::Linear(0.0f, -0.1f, 1.0f, 0.0f);
    std::vector<Platform::Transform*> sparkleParents;
    s.catcher->catchParticle = Platform::Template(
        "sparkle", [&](Platform::GameObject& o) { sparkleParents.push_back(o.transform().parent()); });
    GameManager& manager = *s.round.manager;
    manager.CheckForCatch(0.0f, 0.05f, false);
    ASSERT_EQ(sparkleParents.size(), 1u);
    EXPECT_EQ(sparkleParents[0], s.catcher->catchParticleContainer);
    EXPECT_TRUE(IsOneOf(s.catcher->_faceRenderer->sprite, s.catcher->positiveFaces));
    EXPECT_TRUE(s.catcher->_faceRenderer->sprite.valid());

    s.Step();  // the squash starts in the frame after the catch
    EXPECT_LT(s.catcher->catchPos.y, 0.0f);
    s.Step(7);  // 0.1 s later it is back
    EXPECT_EQ(s.catcher->catchPos.y, 0.0f);
    EXPECT_TRUE(IsOneOf(s.catcher->_faceRenderer->sprite, s.catcher->positiveFaces));
    s.Step(4);  // faceTime, 0.2 s, after the catch
    EXPECT_EQ(s.catcher->_faceRenderer->sprite, s.catcher->defaultFace);

    // A coin is a catch too, and its face wins.
    manager.CheckForCatch(0.0f, 0.05f, true);
    EXPECT_TRUE(IsOneOf(s.catcher->_faceRenderer->sprite, s.catcher->superFaces));
    s.round.session->OnDrop.Raise();
    EXPECT_TRUE(IsOneOf(s.catcher->_faceRenderer->sprite, s.catcher->negativeFaces));
    s.Step(12);
    EXPECT_EQ(s.catcher->_faceRenderer->sprite, s.catcher->defaultFace);
}

TEST(CatcherReactions, ADinkJoltsAwayFromTheHitAndDecaysEveryFrame) {
    const struct {
        float frameTime;
        int side;
    } cases[] = {{1.0f / 60.0f, 1}, {1.0f / 20.0f, 1}, {0.2f, 1}, {1.0f / 60.0f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameTime) + " side " + std::to_string(c.side));
        CatcherScene s;
        s.round.registry.gameData.themes[0].dinkSounds = {"sounds/dink-1.ogg"};
        s.driver().SetFrameTime(c.frameTime);
        s.round.StartUp();
        std::vector<Vector3> sparks;
        s.catcher->dinkParticle = Platform::Template(
            "spark", [&](Platform::GameObject& o) { sparks.push_back(o.transform().position()); });
        Platform::LogCapture log;

        s.round.manager->OnHitEdge.Raise(c.side);
        EXPECT_EQ(s.catcher->dinkAmount, -50.0f * static_cast<float>(c.side));
        EXPECT_EQ(log.Count("side: " + std::to_string(c.side)), 1);
        EXPECT_EQ(s.clips.asked, std::vector<ClipRef>{"sounds/dink-1.ogg"});
        EXPECT_TRUE(IsOneOf(s.catcher->_faceRenderer->sprite, s.catcher->negativeFaces));
        const Platform::Transform* anchor =
            c.side == 1 ? s.catcher->dinkParticleContainerRight : s.catcher->dinkParticleContainerLeft;
        ASSERT_EQ(sparks.size(), 1u);
        EXPECT_EQ(sparks[0], anchor->position());

        float expected = s.catcher->dinkAmount;
        for (int frame = 0; frame < 4; ++frame) {
            s.Step();
            expected *= 1.0f - std::clamp(c.frameTime * 10.0f, 0.0f, 1.0f);
            EXPECT_NEAR(s.catcher->dinkAmount, expected, 1e-3f);
            EXPECT_NEAR(s.catcher->_bodyTransform->localRotation(), expected, 1e-3f);  // no lean, no flip
        }
    }
}

TEST(CatcherDance, TheCatchPointSwaysWithTheBeatLessSoWhileSteered) {
    CatcherScene s;
    s.round.StartUp();
    s.catcher->danceCurve = Platform::AnimationCurve::Constant(1.0f);
    GameManager& manager = *s.round.manager;

    s.beat.beatTs[kDouble] = 0.25f;  // phase 0.75 after the half shift
    s.Step();
    EXPECT_FLOAT_EQ(s.catcher->beatT, 0.75f);
    EXPECT_FLOAT_EQ(manager.catchPos.x, 0.17f);
    EXPECT_FLOAT_EQ(manager.catchPos.y, -1.0f);

    s.beat.beatTs[kDouble] = 0.6f;  // 0.1: a new interval swings back
    s.Step();
    EXPECT_EQ(s.catcher->danceDir, -1.0f);
    EXPECT_FLOAT_EQ(manager.catchPos.x, -0.17f);

    s.Finger({0.0f, 0.0f});
    s.Step();
    EXPECT_NEAR(manager.catchPos.x, -0.17f * 0.2f, kNear);
    EXPECT_FLOAT_EQ(s.catcher->dancePos.y, -0.17f);
}

TEST(CatcherTheme, ACameraThemeSwapsTheBowlForTheFaceAndABackBitShows) {
    CatcherScene s;
    GameTheme& plain = s.round.registry.gameData.themes[0];
    plain.catcherBody = "themes/Mellop/catcher.svg";
    plain.catcherFacePosition = {0.0f, -0.4f};
    GameTheme& camera = s.round.registry.gameData.themes[1];
    camera.catcherBody = "themes/Selfie/catcher.svg";
    camera.hasCameraFace = true;
    camera.hasBackBit = true;
    camera.backSprite = "themes/Cat/back.svg";
    camera.backPos = {0.4f, 0.1f};
    camera.backRotation = {0.0f, 0.0f, 30.0f};
    s.round.StartUp();

    const Catcher& c = *s.catcher;
    EXPECT_TRUE(c.bowl->activeSelf());
    EXPECT_FALSE(c.face->activeSelf());
    EXPECT_FALSE(c.backSprite->enabled());
    EXPECT_EQ(c._bodySprite->sprite.name(), "themes/Mellop/catcher.svg");
    // The body's pivot is its catch point: 20 of its 120 units below the top, centred.
    EXPECT_NEAR(c._bodySprite->sprite.pivot.x, 0.5f, kNear);
    EXPECT_NEAR(c._bodySprite->sprite.pivot.y, 100.0f / 120.0f, kNear);
    EXPECT_EQ(c.facePos, Vector2(0.0f, -0.4f));

    s.round.manager->ApplyTheme(camera);
    EXPECT_TRUE(c.cameraMode);
    EXPECT_FALSE(c.bowl->activeSelf());
    EXPECT_TRUE(c.face->activeSelf());
    EXPECT_EQ(c._bodySprite->sprite.name(), "themes/Selfie/catcher.svg");
    EXPECT_TRUE(c.backSprite->enabled());
    EXPECT_EQ(c.backSprite->sprite.name(), "themes/Cat/back.svg");
    EXPECT_EQ(c.backSpriteTransform->localPosition(), Vector3(0.4f, 0.1f, 0.0f));
    EXPECT_EQ(c.backSpriteTransform->localRotation(), 30.0f);

    s.round.manager->ApplyTheme(plain);
    EXPECT_TRUE(c.bowl->activeSelf());
    EXPECT_FALSE(c.face->activeSelf());
    EXPECT_FALSE(c.backSprite->enabled());
}

}  // namespace
}  // namespace Mellop::Core::Testing
