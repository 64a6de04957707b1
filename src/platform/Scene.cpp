#include "platform/Scene.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {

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
    components_.push_back(&component);
    updated_.candidates.push_back(&component);
    fixedUpdated_.candidates.push_back(&component);
    lateUpdated_.candidates.push_back(&component);
    RunsChanged();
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
            RunsChanged();
            c->Start();
        }
    }
    pendingStart_.clear();
}

bool Scene::Runs(const Component& c) {
    return c.started_ && !c.destroyed_ && c.enabled_ && c.gameObject_ && c.gameObject_->activeInHierarchy();
}

void Scene::RunHook(Hooked& hooked, bool Component::*keepsBase, void (Component::*hook)()) {
    std::vector<Component*>& candidates = hooked.candidates;
    if (hooked.generation != runsGeneration_) {
        hooked.running.clear();
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const Component& c = *candidates[i];
            if (!(c.*keepsBase) && Runs(c)) {
                hooked.running.push_back(i);
            }
        }
        hooked.generation = runsGeneration_;
    }
    // While nothing changes who runs, those found running are the ones to call; once a hook
    // changes it, the rest of the candidates are looked at one by one.
    for (const std::size_t i : hooked.running) {
        Component* c = candidates[i];
        (c->*hook)();
        pruneHooked_ = pruneHooked_ || c->*keepsBase;
        if (hooked.generation != runsGeneration_) {
            for (std::size_t j = i + 1; j < candidates.size(); ++j) {
                Component* next = candidates[j];
                if (!(next->*keepsBase) && Runs(*next)) {
                    (next->*hook)();
                    pruneHooked_ = pruneHooked_ || next->*keepsBase;
                }
            }
            return;
        }
    }
}

void Scene::PruneHooked() {
    if (!pruneHooked_) {
        return;
    }
    pruneHooked_ = false;
    std::erase_if(updated_.candidates, [](const Component* c) { return c->keepsUpdate_; });
    std::erase_if(fixedUpdated_.candidates, [](const Component* c) { return c->keepsFixedUpdate_; });
    std::erase_if(lateUpdated_.candidates, [](const Component* c) { return c->keepsLateUpdate_; });
    RunsChanged();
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
    drawing_->DeliverPointerEvents();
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
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) {
                c->OnDestroy();
            }
            c->destroyed_ = true;
            RunsChanged();
        }
    }
    const auto destroyed = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, destroyed);
    std::erase_if(updated_.candidates, destroyed);
    std::erase_if(fixedUpdated_.candidates, destroyed);
    std::erase_if(lateUpdated_.candidates, destroyed);
    RunsChanged();
    std::erase_if(pendingStart_, destroyed);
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
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
}

}  // namespace Mellop::Platform
