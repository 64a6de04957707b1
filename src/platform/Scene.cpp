#include "platform/Scene.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {

namespace {
// Changes to who runs logged before a hook that lags behind is made to look at everything again.
constexpr std::size_t MaxRunsLog = 4096;

// Takes the doomed out of a list kept in the order its entries were made (as the doomed are
// sorted): a binary search finds each, and one pass moves the rest up, as std::erase_if would,
// without looking at the entries that stay. `order` reads an entry's place.
template <typename List, typename Doomed, typename Order>
void EraseDoomed(List& list, const std::vector<Doomed*>& doomed, Order order) {
    std::vector<std::size_t> at;
    for (const Doomed* d : doomed) {
        const auto found =
            std::lower_bound(list.begin(), list.end(), order(d),
                             [&](const auto& entry, std::uint64_t o) { return order(entry) < o; });
        if (found != list.end() && order(*found) == order(d)) {
            at.push_back(static_cast<std::size_t>(found - list.begin()));
        }
    }
    if (at.empty()) {
        return;
    }
    std::size_t out = at.front();
    std::size_t next = 0;
    for (std::size_t in = at.front(); in < list.size(); ++in) {
        if (next < at.size() && at[next] == in) {
            ++next;
            continue;
        }
        list[out++] = std::move(list[in]);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(out), list.end());
}
}  // namespace

Scene::Scene()
    : sequences_(time_),
      physics_(std::make_unique<Physics2D>()),
      drawing_(std::make_unique<SceneDrawing>(*this)) {}

Scene::~Scene() {
    sequences_.StopEverything();
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
        if (!o->transform().parent()) {
            roots.push_back(o.get());
        }
    }
    DestroyNow(std::move(roots));
}

GameObject& Scene::Create(std::string name, Build build, GameObject* parent, Vector3 localPosition) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.order_ = ++made_;
    if (parent) {
        object.transform().SetParent(&parent->transform());
    }
    object.transform().SetLocalPosition(localPosition);
    if (build) {
        build(object);
    }
    // A child made inside its parent's build awakens with the parent, once the whole tree is wired;
    // until then it counts as being built, so components the parent's build goes on to add to it
    // wait for the tree too.
    if (!parent || parent->built_) {
        Awaken(object);
    }
    return object;
}

void Scene::Awaken(GameObject& object) {
    object.built_ = true;
    if (object.activeInHierarchy_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            ActivateComponent(*object.components_[i]);
        }
    }
    for (Transform* child : object.transform().children()) {
        Awaken(child->gameObject());
    }
}

void Scene::Register(Component& component) {
    component.order_ = ++registered_;
    components_.push_back(&component);
    // Only the hooks its type has (most components have one or none).
    if (!component.keepsUpdate_) {
        updated_.candidates.push_back(&component);
    }
    if (!component.keepsFixedUpdate_) {
        fixedUpdated_.candidates.push_back(&component);
    }
    if (!component.keepsLateUpdate_) {
        lateUpdated_.candidates.push_back(&component);
    }
    RunsChanged(component);
}

void Scene::RunsChanged(GameObject& o) {
    for (const std::unique_ptr<Component>& c : o.components_) {
        RunsChanged(*c);
    }
}

void Scene::ActivateComponent(Component& c) {
    if (c.destroyed_) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have hidden the object or disabled the component.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void Scene::DeactivateComponent(Component& c) {
    sequences_.StopAll(&c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Scene::QueueStart(Component& c) {
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Scene::RunStarts() {
    // Starts made during this pass (objects shown by a Start) run in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        c->startQueued_ = false;
        if (!c->destroyed_ && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            RunsChanged(*c);
            c->Start();
        }
    }
    pendingStart_.clear();
}

bool Scene::Runs(const Component& c) {
    return c.started_ && !c.destroyed_ && c.isActiveAndEnabled();
}

bool Scene::Before(const Component* a, const Component* b) {
    return a->order_ < b->order_;
}

void Scene::RefreshRunning(Hooked& hooked, bool Component::*keepsBase) {
    std::vector<Component*>& running = hooked.running;
    if (hooked.generation != runsGeneration_) {
        running.clear();
        for (Component* c : hooked.candidates) {
            if (!(c->*keepsBase) && Runs(*c)) {
                running.push_back(c);
            }
        }
        hooked.generation = runsGeneration_;
        hooked.changesSeen = runsLog_.size();
        return;
    }
    // Only the components logged since can have started or stopped running. One that runs is a
    // candidate: those keeping the base's hook are the only ones taken out of the candidates
    // before they are destroyed.
    for (std::size_t i = hooked.changesSeen; i < runsLog_.size(); ++i) {
        Component* c = runsLog_[i];
        if (c == nullptr) {
            continue;
        }
        const auto at = std::lower_bound(running.begin(), running.end(), c, Before);
        const bool listed = at != running.end() && *at == c;
        const bool runs = !(c->*keepsBase) && Runs(*c);
        if (runs && !listed) {
            running.insert(at, c);
        } else if (!runs && listed) {
            running.erase(at);
        }
    }
    hooked.changesSeen = runsLog_.size();
}

void Scene::RunHook(Hooked& hooked, bool Component::*keepsBase, void (Component::*hook)()) {
    RefreshRunning(hooked, keepsBase);
    // A hook that changes who runs (shows, hides, adds) changes it for the components after it in
    // this pass: the list is brought up to date and the pass goes on after the one that changed it.
    std::vector<Component*>& running = hooked.running;
    std::size_t seen = runsLog_.size();
    std::size_t next = 0;
    while (next < running.size()) {
        Component* c = running[next++];
        (c->*hook)();
        if (c->*keepsBase) {
            keptBase_.push_back(c);
        }
        if (runsLog_.size() != seen) {
            RefreshRunning(hooked, keepsBase);
            seen = runsLog_.size();
            next = static_cast<std::size_t>(std::upper_bound(running.begin(), running.end(), c, Before) -
                                            running.begin());
        }
    }
}

void Scene::PruneHooked() {
    if (keptBase_.empty()) {
        return;
    }
    // The lists hold thousands of components and a frame finds a few new ones keeping the base's
    // hook (those that joined it): they are found by their place, as destroyed ones are.
    std::sort(keptBase_.begin(), keptBase_.end(), Before);
    keptBase_.erase(std::unique(keptBase_.begin(), keptBase_.end()), keptBase_.end());
    const auto componentOrder = [](const Component* c) { return c->order_; };
    std::vector<Component*> keeping;
    for (auto [hooked, keepsBase] : {std::pair{&updated_, &Component::keepsUpdate_},
                                     std::pair{&fixedUpdated_, &Component::keepsFixedUpdate_},
                                     std::pair{&lateUpdated_, &Component::keepsLateUpdate_}}) {
        keeping.clear();
        for (Component* c : keptBase_) {
            if (c->*keepsBase) {
                keeping.push_back(c);
            }
        }
        EraseDoomed(hooked->candidates, keeping, componentOrder);
        EraseDoomed(hooked->running, keeping, componentOrder);
    }
    keptBase_.clear();
}

void Scene::TrimRunsLog() {
    const std::size_t size = runsLog_.size();
    if (updated_.changesSeen == size && fixedUpdated_.changesSeen == size &&
        lateUpdated_.changesSeen == size) {
        runsLog_.clear();
        updated_.changesSeen = fixedUpdated_.changesSeen = lateUpdated_.changesSeen = 0;
    } else if (size > MaxRunsLog) {
        // A hook that has not run for long (no physics step) looks at all its candidates instead.
        runsLog_.clear();
        ++runsGeneration_;
    }
}

void Scene::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime();
    // A little slack so that 0.02 s frames step exactly once despite float rounding.
    constexpr double kSlack = 1e-6;
    while (fixedAccumulator_ + kSlack >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        RunHook(fixedUpdated_, &Component::keepsFixedUpdate_, &Component::FixedUpdate);
        physics_->Step(Time::kFixedDeltaTime);
    }
}

void Scene::Frame(float realSeconds) {
    time_.BeginFrame(realSeconds);
    OnFrameStart.Raise();
    input_.Latch(time_.realtimeSinceStartup());
    OnInputLatched.Raise();
    drawing_->DeliverPointerEvents();
    OnInputDelivered.Raise();
    RunFixedSteps();
    RunStarts();
    RunHook(updated_, &Component::keepsUpdate_, &Component::Update);
    sequences_.ResumeFramePass();
    RunHook(lateUpdated_, &Component::keepsLateUpdate_, &Component::LateUpdate);
    OnLateUpdate.Raise();
    OnDraw.Raise();
    sequences_.ResumeEndOfFramePass();
    ProcessDestruction();
    PruneHooked();
    TrimRunsLog();
    OnFrameEnd.Raise();
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroyQueued_) {
        return;
    }
    if (delaySeconds <= 0.0f) {
        object.destroyQueued_ = true;
        destroyQueue_.push_back(&object);
        return;
    }
    const double due = time_.time() + delaySeconds;
    for (DelayedDestroy& d : delayed_) {
        if (d.object == &object) {
            d.due = std::min(d.due, due);
            return;
        }
    }
    delayed_.push_back({&object, due});
}

void Scene::ProcessDestruction() {
    for (DelayedDestroy& d : delayed_) {
        if (d.object && time_.time() + 1e-5 >= d.due && !d.object->destroyQueued_) {
            d.object->destroyQueued_ = true;
            destroyQueue_.push_back(d.object);
            d.object = nullptr;
        }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return d.object == nullptr; });
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(destroyQueue_);
        DestroyNow(std::move(roots));
    }
}

void Scene::DestroyNow(std::vector<GameObject*> roots) {
    // Every object of the doomed trees, parents before children.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (std::find(doomed.begin(), doomed.end(), o) != doomed.end()) {
                continue;
            }
            o->destroyQueued_ = true;
            o->dying_ = true;
            doomed.push_back(o);
            for (Transform* child : o->transform().children()) {
                stack.push_back(&child->gameObject());
            }
        }
    }
    // First every goodbye, while every object still exists, then the memory.
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) {
            DeactivateComponent(*c);
        }
    }
    std::vector<Component*> doomedComponents;
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) {
                c->OnDestroy();
            }
            c->destroyed_ = true;
            doomedComponents.push_back(c.get());
        }
    }
    // The scene's lists hold thousands of components and objects, a frame destroys a few: they
    // are found by their place rather than by looking at every entry.
    std::sort(doomedComponents.begin(), doomedComponents.end(), Before);
    const auto componentOrder = [](const Component* c) { return c->order_; };
    EraseDoomed(components_, doomedComponents, componentOrder);
    for (Hooked* hooked : {&updated_, &fixedUpdated_, &lateUpdated_}) {
        EraseDoomed(hooked->candidates, doomedComponents, componentOrder);
        EraseDoomed(hooked->running, doomedComponents, componentOrder);
    }
    // The log keeps its length (the hooks' places in it stay good); a doomed entry says nothing.
    const auto destroyed = [](const Component* c) { return c != nullptr && c->destroyed_; };
    std::replace_if(runsLog_.begin(), runsLog_.end(), destroyed, nullptr);
    std::erase_if(pendingStart_, destroyed);
    std::erase_if(keptBase_, destroyed);
    for (DelayedDestroy& d : delayed_) {
        if (d.object && d.object->dying_) {
            d.object = nullptr;
        }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return d.object == nullptr; });
    for (GameObject* o : doomed) {
        Transform* p = o->transform().parent();
        if (p && !p->gameObject().dying_) {
            std::erase(p->children_, &o->transform());
        }
    }
    std::sort(doomed.begin(), doomed.end(),
              [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; });
    // An entry of objects_ owns its object, a doomed one points at it.
    EraseDoomed(objects_, doomed, [](const auto& o) { return (&*o)->order_; });
}

}  // namespace Mellop::Platform
