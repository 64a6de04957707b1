// Sequences: waits on both clocks, frames, conditions, other sequences; stopping and ownership.
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"

using namespace Mellop::Platform;

namespace {

class Host : public Component {
public:
    std::string log;
    bool ready = false;

    // The coroutine keeps a reference to target across the wait, so target must still exist when
    // the second is over.
    Sequence HideAfterGameSecond(GameObject& target) {
        log += "begin;";
        co_await WaitForSeconds{1.0f};
        target.SetActive(false);
        log += "hid;";
    }
    Sequence RealSecond() {
        co_await WaitForSecondsRealtime{1.0f};
        log += "real;";
    }
    // Two EndOfFrame waits in a row need two frames: the second is requested at the end of one
    // frame and resumes at the end of the next.
    Sequence Frames() {
        log += "f0;";
        co_await NextFrame{};
        log += "f1;";
        co_await EndOfFrame{};
        log += "eof;";
        co_await EndOfFrame{};
        log += "eof2;";
    }
    Sequence Until() {
        co_await WaitUntil{[this] { return ready; }};
        log += "ready;";
    }
    Sequence Child() {
        co_await WaitForSeconds{0.5f};
        log += "child;";
    }
    Sequence Parent() {
        co_await Child();
        log += "parent;";
    }
    Sequence Forever() {
        // The loop must suspend on each round. The first step runs inside StartSequence, which
        // would otherwise not return.
        for (;;) {
            co_await NextFrame{};
            log += ".";
        }
    }
};

struct Fixture {
    Scene scene;
    // Declared after scene because members are built in order and the driver takes the scene.
    HeadlessDriver driver{scene};
    Host* host = nullptr;
    GameObject* object = nullptr;
    Fixture() {
        object = &scene.Create("host", [this](GameObject& o) { host = &o.AddComponent<Host>(); });
    }
};

}  // namespace

TEST(Sequence, AGameSecondWaitHidesAnObjectAfterOneSecondAndNotBefore) {
    Fixture f;
    GameObject& target = f.scene.Create("target");
    f.host->StartSequence(f.host->HideAfterGameSecond(target));
    EXPECT_EQ(f.host->log, "begin;");  // the first step ran inside the start
    // At 1/60 s a frame, 59 frames leave the wait just short of one second; the 60th completes it.
    f.driver.RunFrames(59);
    EXPECT_TRUE(target.activeSelf());
    f.driver.Step();
    EXPECT_FALSE(target.activeSelf());
}

TEST(Sequence, WhilePausedGameWaitsStandStillAndRealWaitsComplete) {
    Fixture f;
    GameObject& target = f.scene.Create("target");
    f.host->StartSequence(f.host->HideAfterGameSecond(target));
    f.host->StartSequence(f.host->RealSecond());
    f.scene.time().SetTimeScale(0.0f);
    f.driver.RunFrames(120);
    // 120 frames are two real seconds, enough for RealSecond, while the game wait has gained
    // nothing and still needs its 60 frames after unpausing.
    EXPECT_EQ(f.host->log, "begin;real;");
    EXPECT_TRUE(target.activeSelf());
    f.scene.time().SetTimeScale(1.0f);
    f.driver.RunFrames(60);
    EXPECT_FALSE(target.activeSelf());
}

TEST(Sequence, FrameAndEndOfFrameWaits) {
    Fixture f;
    f.host->StartSequence(f.host->Frames());
    EXPECT_EQ(f.host->log, "f0;");
    f.driver.Step();  // resumes after updates, then again after drawing
    EXPECT_EQ(f.host->log, "f0;f1;eof;");
    f.driver.Step();
    EXPECT_EQ(f.host->log, "f0;f1;eof;eof2;");
}

TEST(Sequence, WaitUntilAndWaitingForAnotherSequence) {
    Fixture f;
    f.host->StartSequence(f.host->Until());
    f.host->StartSequence(f.host->Parent());
    f.driver.RunFrames(10);
    f.host->ready = true;
    // Child waits 0.5 s, which is 30 frames counted from the start. With 10 already run, "ready;"
    // is logged first and the child ends within these 25, letting Parent go on.
    f.driver.RunFrames(25);
    EXPECT_EQ(f.host->log, "ready;child;parent;");
}

TEST(Sequence, StoppedByHandleByHidingAndByDestroying) {
    Fixture f;
    SequenceHandle h = f.host->StartSequence(f.host->Forever());
    f.driver.RunFrames(2);
    f.host->StopSequence(h);
    f.driver.RunFrames(2);
    EXPECT_EQ(f.host->log, "..");
    EXPECT_FALSE(f.host->IsRunning(h));

    f.host->log.clear();
    const SequenceHandle h2 = f.host->StartSequence(f.host->Forever());
    f.object->SetActive(false);
    // Hiding ends the sequence for good instead of suspending it: after showing again, two frames
    // add nothing to the log.
    EXPECT_FALSE(f.host->IsRunning(h2));
    f.object->SetActive(true);
    f.driver.RunFrames(2);
    EXPECT_EQ(f.host->log, "");

    f.host->StartSequence(f.host->Forever());
    f.scene.Destroy(*f.object);
    f.driver.Step();
    // The host is gone after this Step, so the check goes through the scene instead of f.host.
    EXPECT_EQ(f.scene.sequences().RunningCount(), 0u);
}

TEST(Sequence, StartingOnAHiddenObjectIsAProgrammingError) {
    Fixture f;
    f.object->SetActive(false);
    EXPECT_THROW(f.host->StartSequence(f.host->Forever()), std::logic_error);
}
