// The scene's lifecycle, active flag, destruction and the headless driver, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SingleInstance.h"
#include "platform/Template.h"

using namespace Mellop::Platform;

namespace {

// Writes every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so the vector passed in must outlive the component. The
    // tag tells several recorders apart in one shared journal.
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { journal_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal_.push_back(tag_ + ".Start"); }
    // Updates are only counted, not journaled, so after any number of frames journal.back() is
    // still the latest lifecycle change.
    void Update() override { ++updates; }
    void OnDisable() override { journal_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(tag_ + ".OnDestroy"); }
    int updates = 0;
    Recorder* partner = nullptr;
    bool partnerWiredAtAwake = false;

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Counts its frame hooks and runs a chosen action in its Update.
class Hooks : public Component {
public:
    void Update() override {
        ++updates;
        // Calling an empty std::function throws std::bad_function_call, and before, after and the
        // idle actor have none set.
        if (action) {
            action();
        }
    }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    std::function<void()> action;
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
};

// Records at the moment of Awake whether other was already set. The result stays false both when
// the wiring came too late and when Awake never ran.
class WiringCheck : public Component {
public:
    void Awake() override { wiredAtAwake = other != nullptr; }
    Component* other = nullptr;
    bool wiredAtAwake = false;
};

}  // namespace

TEST(Scene, LifecycleRunsInOrderAndStartPrecedesTheFirstUpdate) {
    // Declared before the scene, so it is destroyed after it: a recorder may still write OnDisable
    // or OnDestroy here while the scene goes away.
    std::vector<std::string> journal;
    Scene scene;
    Recorder* rec = nullptr;
    // The build callback runs inside Create, and Awake and OnEnable have also run by the time
    // Create returns. No frame is needed for them, whereas Start waits for the first Step.
    scene.Create("a", [&](GameObject& o) { rec = &o.AddComponent<Recorder>(journal, "a"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    HeadlessDriver driver(scene);
    driver.Step();
    EXPECT_EQ(journal.back(), "a.Start");
    EXPECT_EQ(rec->updates, 1);
    driver.RunFrames(2);
    EXPECT_EQ(rec->updates, 3);
}

TEST(Scene, ReferencesAreWiredBeforeAwakeAcrossTheWholeTree) {
    Scene scene;
    WiringCheck* parentCheck = nullptr;
    WiringCheck* laterCheck = nullptr;
    scene.Create("root", [&](GameObject& root) {
        parentCheck = &root.AddComponent<WiringCheck>();
        // The child's build runs inside the parent's build and sets parentCheck->other. The parent
        // passes only if its Awake is held back until the whole tree is built, not run by
        // AddComponent.
        GameObject& child = root.CreateChild(
            "child", [&](GameObject& c) { parentCheck->other = &c.AddComponent<WiringCheck>(); });
        // A component the parent's build adds to a child after the child's own build, and wires
        // after adding it, wakes with the tree too.
        laterCheck = &child.AddComponent<WiringCheck>();
        // This assignment comes after AddComponent has returned, so an Awake called from within
        // AddComponent would see null and leave wiredAtAwake false.
        laterCheck->other = parentCheck;
    });
    EXPECT_TRUE(parentCheck->wiredAtAwake);
    EXPECT_TRUE(laterCheck->wiredAtAwake);
}

TEST(Scene, HidingPropagatesToChildrenAndShowingRestoresThem) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject* child = nullptr;
    Recorder* childRec = nullptr;
    GameObject& root = scene.Create("root", [&](GameObject& r) {
        child = &r.CreateChild("child",
                               [&](GameObject& c) { childRec = &c.AddComponent<Recorder>(journal, "c"); });
    });
    HeadlessDriver driver(scene);
    driver.Step();
    // Hiding the root leaves the child's own flag true and changes only its state in the
    // hierarchy. OnDisable arrives inside SetActive, before another frame runs.
    root.SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal.back(), "c.OnDisable");
    driver.RunFrames(3);
    EXPECT_EQ(childRec->updates, 1);  // no updates while hidden
    root.SetActive(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");
    driver.Step();
    // One update before hiding, none in the three hidden frames and one now make 2.
    EXPECT_EQ(childRec->updates, 2);
}

// What an Update changes takes effect in the same pass for the components after it, not for those
// before it; components that keep the empty hooks sit between them.
TEST(Scene, WhatAnUpdateChangesTakesEffectForTheComponentsAfterItInTheSamePass) {
    Scene scene;
    Hooks* before = nullptr;
    Hooks* actor = nullptr;
    Hooks* after = nullptr;
    const auto plain = [](GameObject& o) { o.AddComponent<Component>(); };
    // Creation order is the order of the Update pass, so before, actor and after must be made in
    // this sequence for the expected counts to hold.
    GameObject& first = scene.Create("before", [&](GameObject& o) { before = &o.AddComponent<Hooks>(); });
    scene.Create("plain", plain);
    scene.Create("actor", [&](GameObject& o) { actor = &o.AddComponent<Hooks>(); });
    scene.Create("plain", plain);
    GameObject& last = scene.Create("after", [&](GameObject& o) { after = &o.AddComponent<Hooks>(); });
    HeadlessDriver driver(scene, 1.0f / 50.0f);  // one physics step a frame
    // Gets Start out of the way, so the cases measure only Update. These two frames are the 2 in
    // the actor's total below.
    driver.RunFrames(2);

    struct Case {
        const char* what;
        std::function<void()> action;
        // How many updates the component gains in the one frame of the case. For "hide both",
        // before has already run when the actor acts, so it gains 1, while after is skipped and
        // gains 0. "show both" is the mirror image: 0 and 1.
        int beforeUpdates;  // this frame
        int afterUpdates;
    };
    // The cases build on each other: "nothing while hidden" needs the objects hidden by the row
    // above, and "enable both" undoes "disable both". Reordering or removing a row changes what
    // the later ones should expect.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 1, 1},
        {"hide both", [&] { first.SetActive(false), last.SetActive(false); }, 1, 0},
        {"nothing while hidden", [] {}, 0, 0},
        {"show both", [&] { first.SetActive(true), last.SetActive(true); }, 0, 1},
        {"disable both", [&] { before->SetEnabled(false), after->SetEnabled(false); }, 1, 0},
        {"enable both", [&] { before->SetEnabled(true), after->SetEnabled(true); }, 0, 1},
        {"add one after", [&] { scene.Create("plain", plain); }, 1, 1},
        {"nothing", [] {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters run on across cases, so each case compares against a snapshot taken just
        // before its frame.
        const int beforeUpdates = before->updates;
        const int afterUpdates = after->updates;
        actor->action = c.action;
        driver.Step();
        actor->action = nullptr;
        EXPECT_EQ(before->updates - beforeUpdates, c.beforeUpdates);
        EXPECT_EQ(after->updates - afterUpdates, c.afterUpdates);
    }
    // Two warm-up frames and eight cases give 10 updates, hence 10 late updates and 9 fixed
    // updates.
    EXPECT_EQ(actor->updates, 2 + static_cast<int>(cases.size()));
    EXPECT_EQ(actor->lateUpdates, actor->updates);
    EXPECT_EQ(actor->fixedUpdates, actor->updates - 1);  // the first frame's step comes before Start
    // The actor changes this component before its turn in Update, so a frame gives it both hooks
    // or neither, and the two totals stay equal.
    EXPECT_EQ(after->lateUpdates, after->updates);
}

namespace {

// Writes its id into the frame's list of each hook it is called in.
class Caller : public Component {
public:
    Caller(int id, std::vector<int>& updates, std::vector<int>& fixedUpdates, std::vector<int>& lateUpdates)
        : id_(id), updates_(updates), fixedUpdates_(fixedUpdates), lateUpdates_(lateUpdates) {}
    void Update() override {
        updates_.push_back(id_);
        // Set only in Update, so when the test reads it between frames it means "has run in an
        // earlier frame", which is the condition for receiving physics steps.
        started = true;
    }
    void FixedUpdate() override { fixedUpdates_.push_back(id_); }
    void LateUpdate() override { lateUpdates_.push_back(id_); }
    bool started = false;

private:
    int id_;
    std::vector<int>& updates_;
    std::vector<int>& fixedUpdates_;
    std::vector<int>& lateUpdates_;
};

}  // namespace

TEST(Scene, EachFrameHookCallsExactlyTheComponentsThatRunInTheOrderTheyJoined) {
    // Objects shown and hidden (children with their parents), components enabled and disabled,
    // objects made and destroyed between frames of 1/144 to 1/20 s and some long ones (physics
    // steps from none to many): each hook calls exactly the live, enabled, shown components (the
    // physics step only those started in an earlier frame), in the order they were made.
    Scene scene;
    HeadlessDriver driver(scene);
    std::vector<int> updates;
    std::vector<int> fixedUpdates;
    std::vector<int> lateUpdates;
    struct Made {
        GameObject* object;
        Caller* caller;
        bool alive;  // not yet destroyed at the end of a frame (its memory is gone then)
    };
    std::vector<Made> made;
    // A fixed seed makes the whole sequence of changes repeat on each run, so a failing frame
    // number can be reproduced.
    unsigned state = 12345u;
    const auto draw = [&](unsigned n) {
        // A linear congruential generator; the unsigned overflow wraps by definition. The shift
        // below drops the low bits, which have short periods in such a generator. The first
        // draw(3) takes 13884438 % 3 = 0, so object 1 becomes a root.
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    const auto make = [&] {
        GameObject* parent = nullptr;
        // Two times in three a parent is picked. The empty check must come first, since draw(0)
        // would divide by zero. A pick that is already destroyed gives a root object instead of
        // touching freed memory.
        if (!made.empty() && draw(3) != 0) {
            Made& m = made[draw(static_cast<unsigned>(made.size()))];
            parent = m.alive ? m.object : nullptr;
        }
        // The id equals the index the entry gets in made. Entries are never erased, so indices can
        // be compared directly with the ids the callers write, and index order is creation order.
        const int id = static_cast<int>(made.size());
        Caller* caller = nullptr;
        GameObject& o = scene.Create(
            "o" + std::to_string(id),
            [&](GameObject& g) { caller = &g.AddComponent<Caller>(id, updates, fixedUpdates, lateUpdates); },
            parent);
        made.push_back({&o, caller, true});
    };
    for (int i = 0; i < 40; ++i) {
        make();
    }
    const float frameTimes[] = {1.0f / 144.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f, 0.3f};
    for (int frame = 0; frame < 400; ++frame) {
        std::vector<GameObject*> doomed;
        for (int change = static_cast<int>(draw(4)); change > 0; --change) {
            Made& m = made[draw(static_cast<unsigned>(made.size()))];
            // The object and caller pointers dangle once alive is false, so this check must
            // precede any use of them.
            if (!m.alive) {
                continue;
            }
            // Of eight outcomes, three flip the object's active flag, two flip the component's
            // enabled flag, two make an object and one destroys.
            switch (draw(8)) {
                case 0:
                case 1:
                case 2:
                    m.object->SetActive(!m.object->activeSelf());
                    break;
                case 3:
                case 4:
                    m.caller->SetEnabled(!m.caller->enabled());
                    break;
                case 5:
                case 6:
                    // This may reallocate made and invalidate m, so m must not be used after the
                    // call.
                    make();
                    break;
                default:
                    // Destruction waits for the end of the frame. The object stays valid, may even
                    // be picked again by a later change, and still gets this frame's hooks if
                    // shown, so alive is not cleared here.
                    scene.Destroy(*m.object);
                    doomed.push_back(m.object);
                    break;
            }
        }
        if (frame >= 200 && frame < 203) {
            // Thousands of changes within short frames, some without a physics step.
            for (Made& m : made) {
                if (m.alive) {
                    // An odd number of flips leaves the flag opposite to where it began, so the
                    // burst also has a lasting effect. Only the first live object is used.
                    for (int k = 0; k < 5001; ++k) {
                        m.object->SetActive(!m.object->activeSelf());
                    }
                    break;
                }
            }
        }
        // The expected lists are worked out after the changes and before the Step, because the
        // frame itself sets started and frees the doomed objects.
        std::vector<int> running;
        std::vector<int> startedRunning;
        std::vector<bool> dying(made.size(), false);
        for (std::size_t i = 0; i < made.size(); ++i) {
            const Made& m = made[i];
            if (!m.alive) {
                continue;
            }
            // Destroying an object takes its descendants with it, so an object is dying if it or
            // any ancestor up to the root is doomed.
            for (Transform* t = &m.object->transform(); t != nullptr; t = t->parent()) {
                dying[i] =
                    dying[i] || std::find(doomed.begin(), doomed.end(), &t->gameObject()) != doomed.end();
            }
            if (m.caller->isActiveAndEnabled()) {
                running.push_back(static_cast<int>(i));
                if (m.caller->started) {
                    startedRunning.push_back(static_cast<int>(i));
                }
            }
        }
        updates.clear();
        fixedUpdates.clear();
        lateUpdates.clear();
        // The 0.3 s frame needs a one in ten draw and then a one in five draw, so it comes up
        // about once in fifty frames.
        driver.SetFrameTime(frame >= 200 && frame < 203 ? frameTimes[0]
                                                        : frameTimes[draw(draw(10) == 0 ? 5u : 4u)]);
        driver.Step();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(updates, running);
        ASSERT_EQ(lateUpdates, running);
        // Whole passes of the physics step over the components started before this frame.
        ASSERT_EQ(startedRunning.empty() ? 0u : fixedUpdates.size() % startedRunning.size(), 0u);
        // With started callers 2 and 5 and two physics steps, the list must read 2, 5, 2, 5: the
        // index wraps round once per step.
        for (std::size_t i = 0; i < fixedUpdates.size(); ++i) {
            ASSERT_EQ(fixedUpdates[i], startedRunning[i % startedRunning.size()]);
        }
        // Only now, after the Step, are the doomed objects gone. From here on their pointers must
        // not be followed.
        for (std::size_t i = 0; i < dying.size(); ++i) {
            made[i].alive = made[i].alive && !dying[i];
        }
    }
}

namespace {
// Components with some of the hooks: their own, one inherited from a parent class, or none.
struct HookLog {
    std::vector<std::string> calls;
};
class LateOnly : public Component {
public:
    explicit LateOnly(HookLog& log) : log_(log) {}
    void LateUpdate() override { log_.calls.push_back("late"); }

protected:
    // Protected so that UpdatesToo writes into the same log, which lets one list show the order of
    // both hooks.
    HookLog& log_;
};
class UpdatesToo : public LateOnly {
public:
    using LateOnly::LateOnly;
    void Update() override { log_.calls.push_back("update"); }
};
// Declares no hook of its own, so it is called only if inherited overrides count as well.
class InheritsBoth : public UpdatesToo {
public:
    using UpdatesToo::UpdatesToo;
};
class NoHooks : public Component {};
}  // namespace

TEST(Scene, EachHookCallsTheComponentsWhoseTypeHasItOwnOrInherited) {
    Scene scene;
    HeadlessDriver driver(scene);
    HookLog late, both, inherited;
    scene.Create("o", [&](GameObject& o) {
        o.AddComponent<NoHooks>();
        o.AddComponent<LateOnly>(late);
        o.AddComponent<UpdatesToo>(both);
        o.AddComponent<InheritsBoth>(inherited);
    });
    // The number of physics steps differs between these frame times, but Update and LateUpdate
    // must still come exactly once a frame.
    for (const float frameTime : {1.0f / 144.0f, 1.0f / 20.0f, 0.3f}) {
        late.calls.clear();
        both.calls.clear();
        inherited.calls.clear();
        driver.SetFrameTime(frameTime);
        driver.RunFrames(2);
        EXPECT_EQ(late.calls, (std::vector<std::string>{"late", "late"}));
        EXPECT_EQ(both.calls, (std::vector<std::string>{"update", "late", "update", "late"}));
        EXPECT_EQ(inherited.calls, both.calls);
    }
}

TEST(Scene, AnObjectBuiltHiddenAwakensWhenFirstShown) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& o = scene.Create("hidden", [&](GameObject& h) {
        // Hidden before the component is added, so nothing wakes when the build ends. Awake and
        // OnEnable then run inside the first SetActive(true), without a frame.
        h.SetActive(false);
        h.AddComponent<Recorder>(journal, "h");
    });
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST(Scene, DestructionTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    Scene scene;
    HeadlessDriver driver(scene);
    GameObject& o = scene.Create("doomed", [&](GameObject& d) {
        d.AddComponent<Recorder>(journal, "d");
        d.CreateChild("kid", [&](GameObject& k) { k.AddComponent<Recorder>(journal, "k"); });
    });
    scene.Destroy(o);
    // Both the object and its child still count, since Destroy only schedules the removal.
    EXPECT_EQ(scene.ObjectCount(), 2u);
    driver.Step();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    const auto count = [&](const std::string& s) { return std::count(journal.begin(), journal.end(), s); };
    EXPECT_EQ(count("d.OnDestroy"), 1);
    EXPECT_EQ(count("k.OnDestroy"), 1);
}

TEST(Scene, ADelayedDestroyWaitsForItsGameTime) {
    Scene scene;
    HeadlessDriver driver(scene);
    GameObject& o = scene.Create("late");
    scene.Destroy(o, 2.0f);
    driver.RunFrames(119);  // 1.983 s
    EXPECT_EQ(scene.ObjectCount(), 1u);
    driver.Step();  // 2.0 s
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Scene, ADelayedDestroyStandsStillWhilePaused) {
    Scene scene;
    HeadlessDriver driver(scene);
    // The delay is measured in scaled game time: 120 paused frames of 1/60 s add nothing to it,
    // then 30 running frames make up the 0.5 s.
    scene.Destroy(scene.Create("late"), 0.5f);
    scene.time().SetTimeScale(0.0f);
    driver.RunFrames(120);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    scene.time().SetTimeScale(1.0f);
    driver.RunFrames(30);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Scene, TemplatesMakeIndependentCopiesAtAWorldPosition) {
    Scene scene;
    const Template dot("dot", [](GameObject& o) { o.AddComponent<WiringCheck>(); });
    GameObject& parent = scene.Create("parent", {}, nullptr, {1, 1, 0});
    // The position given is in world space even with a parent: (3, 4, 0) under a parent at (1, 1,
    // 0) becomes local (2, 3, 0).
    GameObject& a = dot.Instantiate(scene, {3, 4, 0}, &parent);
    GameObject& b = dot.Instantiate(scene, {-1, 0, 0});
    EXPECT_EQ(a.transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(a.transform().localPosition(), (Vector3{2, 3, 0}));
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_NE(a.components().front().get(), b.components().front().get());
}

TEST(Scene, LongFramesAreClampedAndPausedGameTimeStandsStill) {
    Scene scene;
    // Only the delta is clamped; the real-time clock still advances by the full 5 seconds.
    scene.Frame(5.0f);
    EXPECT_FLOAT_EQ(scene.time().deltaTime(), Time::kMaxDeltaTime);
    EXPECT_DOUBLE_EQ(scene.time().realtimeSinceStartup(), 5.0);
    scene.time().SetTimeScale(0.0f);
    scene.Frame(0.1f);
    EXPECT_FLOAT_EQ(scene.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime(), 0.1f);
    // The paused frame counts too.
    EXPECT_EQ(scene.time().frameCount(), 2);
}

namespace {
class Registry : public Component, public SingleInstance<Registry> {
public:
    // The result tells whether this component took the slot; a second one is refused while the
    // first holds it.
    void Awake() override { accepted = RegisterInstance(this); }
    bool accepted = false;
};
}  // namespace

TEST(Scene, ASingleInstanceIsSetWhenMadeAndClearedWhenDestroyed) {
    Scene scene;
    HeadlessDriver driver(scene);
    Registry* first = nullptr;
    Registry* second = nullptr;
    GameObject& a = scene.Create("a", [&](GameObject& o) { first = &o.AddComponent<Registry>(); });
    scene.Create("b", [&](GameObject& o) { second = &o.AddComponent<Registry>(); });
    EXPECT_EQ(Registry::instance(), first);
    EXPECT_FALSE(second->accepted);
    scene.Destroy(a);
    driver.Step();
    // The slot becomes empty rather than passing to the refused second component, which is still
    // alive.
    EXPECT_EQ(Registry::instance(), nullptr);
}

TEST(Scene, HeadlessTouchIsLatchedPerFrame) {
    Scene scene;
    HeadlessDriver driver(scene);
    driver.SetTouch(true, {10, 20});
    driver.SetTouch(false, {10, 20});  // down and up between two frames: never seen
    driver.Step();
    EXPECT_FALSE(scene.input().pointerDown());
    // This touch is still held when the frame begins, so it registers as a press in that frame.
    driver.SetTouch(true, {30, 40});
    driver.Step();
    EXPECT_TRUE(scene.input().pointerPressedThisFrame());
    EXPECT_EQ(scene.input().pointerPosition(), (Vector2{30, 40}));
}
