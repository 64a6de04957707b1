/*
 * Checks a falling catchable from its spawn to each way it can end: a catch, a landing, or an exit
 * off the side after a dink. Each case builds its own PlayfieldScene, sets tuning values before
 * StartUp and the catch point after it, spawns through Drop or DoNote, then steps frames until a
 * flag on the catchable changes. Outcomes are read from the catchable itself and from what the
 * scene recorded: events, sounds, effects and phrases. Flight has two phases: a curve computed
 * from music time, then, once dinked, a dynamic body moved by physics.
 */
#include "playfield/Catchable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayfieldScene.h"
#include "platform/CircleCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;
using Mellop::Platform::BodyType;

namespace {

// On the curve y = 8 - 10 * t * t these three heights are reached at t = 0, t * t = 0.9 (t about
// 0.949) and t = 1, so a catch is decided shortly before the landing.
constexpr float DropY = 8.0f;
constexpr float CatchY = -1.0f;
constexpr float FloorY = -2.0f;
// Far from every lane: the catcher misses.
constexpr Vector2 Away{2.5f, CatchY};

// Counts the sources sounding this clip at the moment of the call, so it must be read before the
// clip has run out. A source may have no clip, hence the null test before the name is read.
int PlayingVoices(const AudioController& controller, const std::string& clipName) {
    return static_cast<int>(
        std::count_if(controller.sources.begin(), controller.sources.end(), [&](const auto& s) {
            return s->isPlaying() && s->clip() != nullptr && s->clip()->name() == clipName;
        }));
}

}  // namespace

TEST(Catchable, FliesOnItsCurveAndLiesOnTheFloorLineWhenItsLookAheadTimeHasRunOut) {
    // Spawned at music time 10 with a look-ahead time of 1.5 s: 10 units from the drop line to the
    // floor line, covered as t squared.
    const struct {
        // With start 10 and length 1.5, t is (animationTime - 10) / 1.5 held within 0 to 1. For
        // 10.75 that gives 0.5, and the height is 8 - 10 * 0.25 = 5.5.
        float animationTime;
        float y;
        float t;
        bool stillFlying;
    } cases[] = {
        {9.5f, DropY, 0.0f, true},     // before its start it waits at the start point
        {10.0f, DropY, 0.0f, true},    // at rest at the start
        {10.75f, 5.5f, 0.5f, true},    // half the time, a quarter of the height
        {11.5f, FloorY, 1.0f, false},  // on the floor line: a missed catchable lands
        {12.5f, FloorY, 1.0f, false},  // and stays there
    };
    for (const auto& c : cases) {
        PlayfieldScene field;
        field.StartUp();
        field.manager->SetCatchPos(Away);
        // The start time is taken from the audio clock when the catchable is dropped, so this has
        // to be set before Drop. The flight itself follows the animation clock, set further down.
        field.music.audioTimeValue = 10.0;
        Catchable& catchable = field.Drop(0.75f);
        EXPECT_EQ(catchable.startTime, 10.0f);
        EXPECT_EQ(catchable.noteTime, 11.5f);
        EXPECT_EQ(catchable.endPos, (Vector3{0.75f, FloorY, 0.0f}));

        field.music.animationTimeValue = c.animationTime;
        // One step is enough for any row, because the height is worked out from the clock and not
        // added up frame by frame.
        field.driver.Step();
        EXPECT_FLOAT_EQ(catchable.t, c.t) << c.animationTime;
        EXPECT_NEAR(catchable.transform().position().y, c.y, 1e-5f) << c.animationTime;
        EXPECT_EQ(catchable.transform().position().x, 0.75f);
        EXPECT_EQ(catchable.inUse, c.stillFlying) << c.animationTime;
        EXPECT_EQ(field.Count("OnDrop"), c.stillFlying ? 0 : 1) << c.animationTime;
    }
}

TEST(Catchable, IsCaughtAsItCrossesTheCatchLineAboveTheCatcher) {
    for (const bool lastNoteOfTheRound : {false, true}) {
        PlayfieldScene field;
        field.StartUp();
        field.manager->SetCatchPos({0.0f, CatchY});
        field.music.audioTimeValue = 10.0;
        field.manager->DoNote(1.5f, 0, lastNoteOfTheRound, false, 10.0f);
        // DoNote hands nothing back here, so the test looks in the first pool slot; the assertion
        // that it is in use confirms that the note went there.
        Catchable& catchable = *field.pool->catchablePool[0];
        ASSERT_TRUE(catchable.inUse);

        float lastY = DropY;
        ASSERT_TRUE(field.FramesUntil([&] {
            // Recorded only while in use, so lastY ends as the height one frame before the catch.
            // Together with the final height it brackets the crossing of the catch line.
            if (catchable.inUse) {
                lastY = catchable.transform().position().y;
            }
            return !catchable.inUse;
        }));
        const float y = catchable.transform().position().y;
        EXPECT_LE(y, CatchY);  // the first point of the curve at or below the catch line
        EXPECT_GT(lastY, CatchY);
        // The catch line lies 9 of the 10 units down, and 9 / 10 is t squared, so a catch cannot
        // come earlier than this.
        EXPECT_GT(catchable.t * catchable.t, 0.9f);
        EXPECT_FALSE(catchable.gameObject().activeSelf());
        EXPECT_EQ(field.events, std::vector<std::string>{"OnCatch"});
        EXPECT_EQ(field.session->score, lastNoteOfTheRound ? 1 + 10 : 1);  // the perfect bonus
        // A fatal check, since the next line indexes the list and must not run on an empty one.
        ASSERT_EQ(field.winPhrases.positions.size(), 1u);
        EXPECT_NEAR(field.winPhrases.positions[0].y, y + 0.5f, 1e-5f);
        EXPECT_TRUE(field.losePhrases.positions.empty());
        EXPECT_EQ(field.music.stopNotesCalls, 0);
    }
}

TEST(Catchable, AMissedBodyIsADropAndAMissedCoinIsNot) {
    for (const bool coin : {true, false}) {
        PlayfieldScene field;
        field.StartUp();
        field.manager->SetCatchPos(Away);
        // Taken before the drop, so that the loss can be measured as a difference whatever energy
        // the round starts with.
        const float energy = field.session->energy;
        Catchable& catchable = field.Drop(-0.7f, coin);
        ASSERT_TRUE(field.FramesUntil([&] { return !catchable.inUse; }));

        // The notes stop for a missed coin as well, even though it raises neither OnDrop nor
        // OnDeath.
        EXPECT_EQ(field.music.stopNotesCalls, 1) << coin;
        EXPECT_EQ(field.Count("OnDrop"), coin ? 0 : 1) << coin;
        EXPECT_EQ(field.Count("OnDeath"), coin ? 0 : 1) << coin;
        EXPECT_EQ(field.Spawned("dead coin"), coin ? 1 : 0);
        EXPECT_EQ(field.Spawned("dead catchable"), coin ? 0 : 1);
        ASSERT_EQ(field.effects.spawned.size(), 1u);
        EXPECT_EQ(field.effects.spawned[0].position, (Vector3{-0.7f, FloorY, 0.0f}));
        // The lose phrase pops up over an in-flight landing, coin or not.
        ASSERT_EQ(field.losePhrases.positions.size(), 1u);
        EXPECT_NEAR(field.losePhrases.positions[0].y, FloorY + 0.5f, 1e-5f);
        EXPECT_EQ(field.clipsAsked,
                  coin ? std::vector<std::string>{} : std::vector<std::string>{"sounds/splat-1.ogg"});
        EXPECT_EQ(PlayingVoices(*field.audioController, "sounds/splat-1.ogg"), coin ? 0 : 1);
        // A body costs a drop's energy (on Easy); a coin costs nothing.
        EXPECT_FLOAT_EQ(field.session->energy,
                        coin ? energy : energy - field.settings->energyLossPerDropEasy);
    }
}

TEST(Catchable, ADinkOffAFlipRaisesItAndSparksAndAPlainDinkDoesNeither) {
    for (const bool flip : {false, true}) {
        PlayfieldScene field;
        field.StartUp();
        // Its circle (radius 0.19) overlaps the narrow window 0.2 to its right; the centre is outside.
        field.manager->SetCatchPos({0.2f, CatchY});
        // Set directly on the session, so the flip state holds without a flip having to be timed
        // against the fall.
        field.session->inFlip = flip;
        Catchable& catchable = field.Drop(0.0f);
        ASSERT_TRUE(field.FramesUntil([&] { return catchable.checkedForCatch; }));

        // The height the curve alone would give, rebuilt from the t of the frame that tested for a
        // catch. Any difference from the real position is therefore the lift added by the dink:
        // 0.5 in a flip, otherwise none.
        const float curveY = DropY + (FloorY - DropY) * catchable.t * catchable.t;
        EXPECT_LE(curveY, CatchY);
        EXPECT_NEAR(catchable.transform().position().y, curveY + (flip ? 0.5f : 0.0f), 1e-5f) << flip;
        EXPECT_EQ(field.dinkSparks.positions.size(), flip ? 1u : 0u);
        if (flip) {
            EXPECT_NEAR(field.dinkSparks.positions[0].y, curveY + 0.5f, 1e-5f);
            EXPECT_EQ(field.sounds.played, std::vector<std::string>{"flip catch"});
            EXPECT_TRUE(field.events.empty());
        } else {
            // The catcher stands to the right, so the hit is on its left edge, side -1. In a flip
            // the sound is played and this event is not raised.
            EXPECT_EQ(field.events, std::vector<std::string>{"OnHitEdge -1"});
        }
        EXPECT_TRUE(catchable.inUse);
        EXPECT_TRUE(catchable.didCatch);
        EXPECT_FALSE(catchable.inTime);
        EXPECT_EQ(catchable.bounceCount, 1);
        EXPECT_EQ(catchable._faceRenderer->sprite, catchable.starFace);
        EXPECT_EQ(catchable.rb->bodyType(), BodyType::Dynamic);
        EXPECT_GT(catchable.rb->velocity().y, 0.0f);
        if (!flip) {
            EXPECT_LT(catchable.rb->velocity().x, 0.0f);  // away from the catcher, to its left
        }
        EXPECT_EQ(field.session->score, 0);
    }
}

TEST(Catchable, ADinkedCatchableIsTestedAgainOnItsNextDescent) {
    // The catcher either follows it and catches it on the way down, or stays where it is and lets
    // it land.
    for (const bool follow : {true, false}) {
        PlayfieldScene field;
        field.StartUp();
        field.manager->SetCatchPos({0.2f, CatchY});
        Catchable& catchable = field.Drop(0.0f);
        ASSERT_TRUE(field.FramesUntil([&] { return catchable.bounceCount == 1; }));
        // Moved away at once, so that the catcher is not under the catchable again until the loop
        // below chooses to follow it.
        field.manager->SetCatchPos(Away);

        bool roseAboveTheCatchLine = false;
        ASSERT_TRUE(field.FramesUntil([&] {
            const Vector3 p = catchable.transform().position();
            // A cleared checkedForCatch means the catchable is ready for another test. That may
            // happen only above the catch line; otherwise it would be tested again while still
            // rising from the dink.
            if (catchable.inUse && !catchable.checkedForCatch) {
                roseAboveTheCatchLine = true;
                EXPECT_GT(p.y, CatchY);
            }
            // Followed only on the way down, with the catch point kept at the same x, so the
            // second test meets the middle of the window and gives a catch, not another dink.
            if (follow && catchable.inUse && catchable.rb->velocity().y < 0.0f) {
                field.manager->SetCatchPos({p.x, CatchY});
            }
            return !catchable.inUse;
        }));
        EXPECT_TRUE(roseAboveTheCatchLine);
        EXPECT_EQ(catchable.bounceCount, 1);
        if (follow) {
            EXPECT_EQ(field.Count("OnCatch"), 1);
            EXPECT_EQ(field.session->score, 1 + 5);  // the first bounce multiplier
            EXPECT_EQ(field.achievements.unlocked, std::vector<std::string>{"Dink10"});
            // The sound comes with the catch after a bounce, although no flip is under way here.
            EXPECT_EQ(field.sounds.played, std::vector<std::string>{"flip catch"});
            EXPECT_EQ(field.Spawned("x2"), 1);
            EXPECT_EQ(field.Count("OnDrop"), 0);
        } else {
            EXPECT_EQ(field.Count("OnDrop"), 1);
            EXPECT_EQ(field.Count("OnDeath"), 1);
            EXPECT_NEAR(catchable.transform().position().y, FloorY, 1e-5f);
            EXPECT_TRUE(field.losePhrases.positions.empty());  // no phrase for a landing under physics
            EXPECT_TRUE(field.achievements.unlocked.empty());
        }
    }
}

TEST(Catchable, ABouncedColliderTurnsSolidAfterATenthAndSpentAfterBouncyTime) {
    PlayfieldScene field;
    field.registry.gameData.bouncyTime = 0.3f;
    field.StartUp();
    field.manager->SetCatchPos({0.2f, CatchY});
    Catchable& catchable = field.Drop(0.0f);
    EXPECT_TRUE(catchable.cc->isTrigger());
    ASSERT_TRUE(field.FramesUntil([&] { return catchable.bounceCount == 1; }));
    const int catchableLayer = field.scene.physics().LayerFromName("Catchable");
    EXPECT_EQ(catchable.gameObject().layer(), catchableLayer);

    // At 60 frames a second 0.1 s is 6 frames, so five frames leave the collider a trigger and the
    // sixth makes it solid.
    for (int frame = 1; frame <= 5; ++frame) {
        field.Frame();
    }
    EXPECT_TRUE(catchable.cc->isTrigger());
    field.Frame();  // 0.1 s of game time after the dink
    EXPECT_FALSE(catchable.cc->isTrigger());

    // The 0.3 s of bouncyTime is 18 frames. Frame 17 must still be unspent, and the check for
    // spent waits until frame 19, which leaves one frame for rounding in the summed time.
    for (int frame = 7; frame <= 17; ++frame) {
        field.Frame();
    }
    EXPECT_FALSE(catchable.setAsSpent);
    EXPECT_EQ(catchable.gameObject().layer(), catchableLayer);
    field.Frame();
    field.Frame();
    EXPECT_TRUE(catchable.setAsSpent);
    EXPECT_EQ(catchable.gameObject().layer(), field.scene.physics().LayerFromName("CatchableSpent"));

    // Spent or not, the next use starts on the normal layer; the collider stays solid.
    ASSERT_TRUE(field.FramesUntil([&] { return !catchable.inUse; }));
    // The pool hands its objects out in turn, so 29 further uses bring the first one round again.
    for (int i = 1; i < 30; ++i) {
        field.pool->TakeFromPool()->EndUse();
    }
    Catchable& again = field.Drop(0.0f);
    // Without this the checks below could pass on another object that was never dinked or spent.
    ASSERT_EQ(&again, &catchable);
    EXPECT_EQ(again.gameObject().layer(), catchableLayer);
    EXPECT_FALSE(again.setAsSpent);
    // The dink had made the body dynamic; a new use must undo that before the curve can place it
    // again.
    EXPECT_EQ(again.rb->bodyType(), BodyType::Static);
    EXPECT_FALSE(again.cc->isTrigger());
}

TEST(Catchable, ADinkedCatchableThatLeavesTheAreaEndsWithoutADrop) {
    // Launched hard enough to clear the wall tops (y = 4, 6 units above the floor line).
    for (const float side : {-1.0f, 1.0f}) {
        PlayfieldScene field;
        // Both ends of each range are equal, which removes the randomness from the launch.
        field.settings->velocityXRange = {8.0f, 8.0f};
        field.settings->velocityYRange = {25.0f, 25.0f};
        field.StartUp();
        // The catcher stands on the side opposite to the exit, because a dink pushes the catchable
        // away from it: for side 1 it is at -0.2 and the launch goes right.
        field.manager->SetCatchPos({-0.2f * side, CatchY});
        Catchable& catchable = field.Drop(0.0f);
        ASSERT_TRUE(field.FramesUntil([&] { return catchable.bounceCount == 1; }));
        ASSERT_TRUE(field.FramesUntil([&] { return !catchable.inUse; }));

        const Vector3 p = catchable.transform().position();
        // Multiplying by side lets one comparison serve both directions: x = -5 with side -1 gives
        // 5, beyond 4.8125, which is half the view's width plus 2 units.
        EXPECT_GT(p.x * side, 2.8125f + 2.0f) << side;
        EXPECT_GT(p.y, FloorY) << side;
        EXPECT_EQ(field.Count("OnDrop"), 0);
        EXPECT_EQ(field.Count("OnDeath"), 0);
        EXPECT_EQ(field.music.stopNotesCalls, 0);
        EXPECT_TRUE(field.effects.spawned.empty());
    }
}

TEST(Catchable, ABouncedCatchableComesBackOffTheWall) {
    PlayfieldScene field;
    field.settings->velocityXRange = {6.0f, 6.0f};
    field.settings->velocityYRange = {12.0f, 12.0f};  // under the wall tops
    field.StartUp();
    field.manager->SetCatchPos({0.2f, CatchY});
    Catchable& catchable = field.Drop(0.0f);
    ASSERT_TRUE(field.FramesUntil([&] { return catchable.bounceCount == 1; }));
    float leftMost = 0.0f;
    ASSERT_TRUE(field.FramesUntil([&] {
        leftMost = std::min(leftMost, catchable.transform().position().x);
        return !catchable.inUse;
    }));
    // A circle of radius 0.19 touching the edge at -2.8125 has its centre at -2.6225; the limit of
    // -2.7125 leaves 0.09 for overlap during the impact.
    EXPECT_GT(leftMost, -2.8125f + 0.1f);  // its circle stays inside the screen edge
    EXPECT_EQ(field.Count("OnDrop"), 1);   // it slid down the wall to the floor
}
