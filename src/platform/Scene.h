#pragma once
// A scene: the objects of one screenful of game, their clocks, physics, input and sequences, and
// the order in which one frame runs.
//
// One frame (Frame): the time advances; input and the UI's pointer events; as many physics steps of 0.02 s as
// the game time allows (FixedUpdate, world step, contact calls); Start of components that became active;
// Update; sequences resume; LateUpdate and late work (OnLateUpdate); drawing (OnDraw); end-of-frame
// sequences; deferred destruction. Destroying the scene destroys every object (OnDestroy).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/SequenceRunner.h"
#include "platform/Time.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {

class GameObject;
class Component;
class Physics2D;
class SceneDrawing;

class Scene {
public:
    using Build = std::function<void(GameObject&)>;

    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Makes an object (under parent, at a local position), lets the build function add its
    // components and children and wire them, then awakens the new tree if it is active.
    GameObject& Create(std::string name, Build build = {}, GameObject* parent = nullptr,
                       Vector3 localPosition = {});
    // Destroys the object and its children at the end of this frame, or once delaySeconds of game
    // time have passed. Destroying an object twice keeps the earlier time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);

    // Runs one frame; realSeconds is the real time since the previous frame.
    void Frame(float realSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Physics2D& physics() { return *physics_; }
    // Cameras, renderers, canvases and the UI's pointer events (see SceneDrawing).
    SceneDrawing& drawing() { return *drawing_; }
    Input& input() { return input_; }
    SequenceRunner& sequences() { return sequences_; }
    // Game seconds waiting for the next physics step (0 to one step): where a recorded game began
    // in the physics' rhythm, so that playing it again steps on the same frames.
    double fixedPhase() const { return fixedAccumulator_; }
    void SetFixedPhase(double seconds) { fixedAccumulator_ = seconds; }

    // Hooks of the drivers and the drawing layer, raised in their places in the frame.
    Event<> OnFrameStart;  // before input: drivers feed input and pull audio here
    // The frame's input is latched and nothing of the frame has run yet: where a recorder takes it.
    Event<> OnInputLatched;
    // After the pointer's events are delivered, before any update: where the keys and the pad of
    // the frame are acted on as the pointer's events are.
    Event<> OnInputDelivered;
    Event<> OnLateUpdate;  // after LateUpdate: camera blends, layout rebuilds
    Event<> OnDraw;        // drawing
    Event<> OnFrameEnd;    // the frame is over, its destruction done

    std::size_t ObjectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;

    struct DelayedDestroy {
        GameObject* object;
        double due;
    };

    void Register(Component& component);
    void Awaken(GameObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void QueueStart(Component& component);
    void RunStarts();
    // Whether a component takes part in the frame's passes: started, not destroyed, active and
    // enabled.
    static bool Runs(const Component& c);
    // Whether a joined the scene before b: the order of the hooks' lists.
    static bool Before(const Component* a, const Component* b);
    // The components of one frame hook.
    struct Hooked {
        // Those of components_ (in its order) not yet seen to keep the base's empty hook.
        std::vector<Component*> candidates;
        // The candidates that run, in the same order: made afresh when generation is behind the
        // scene's, else brought up to date from the changes logged since changesSeen.
        std::vector<Component*> running;
        std::uint64_t generation = 0;
        std::size_t changesSeen = 0;
    };

    // Calls the hook of every candidate that runs, in order, components added on the way
    // included.
    void RunHook(Hooked& hooked, bool Component::*keepsBase, void (Component::*hook)());
    // Brings the hook's running list up to date.
    void RefreshRunning(Hooked& hooked, bool Component::*keepsBase);
    // Something that decides whether this component runs changed: its object shown or hidden,
    // the component enabled, disabled, started or added.
    void RunsChanged(Component& c) { runsLog_.push_back(&c); }
    void RunsChanged(GameObject& o);
    // Ends the frame's log of changes once every hook has seen it.
    void TrimRunsLog();
    // Forgets, from the lists of each hook, the components seen to keep its empty base.
    void PruneHooked();
    void RunFixedSteps();
    void ProcessDestruction();
    void DestroyNow(std::vector<GameObject*> roots);

    Time time_;
    SequenceRunner sequences_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<SceneDrawing> drawing_;
    Input input_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Per frame hook, the components it may do something in: the passes skip the rest without
    // looking at them.
    Hooked updated_;
    Hooked fixedUpdated_;
    Hooked lateUpdated_;
    // The components seen keeping a base hook since the lists were last pruned.
    std::vector<Component*> keptBase_;
    // Bumped when every hook must look at all its candidates again.
    std::uint64_t runsGeneration_ = 1;
    // The components whose running may have changed, in order (a destroyed one's entry is
    // cleared), since every hook last saw the log.
    std::vector<Component*> runsLog_;
    std::uint64_t registered_ = 0;  // components that have joined
    std::uint64_t made_ = 0;        // objects made
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    double fixedAccumulator_ = 0.0;
};

}  // namespace Mellop::Platform
