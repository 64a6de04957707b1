#pragma once
// The fixed ring of catchables: poolCount copies of the catchable template, made when the game
// manager starts and never again during play, handed out in strict rotation. The front of the
// queue is the only one ever offered: when it is still in use the note gets no catchable, even if
// others further back are free.
#include <deque>
#include <vector>

#include "core/CatchablePool.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "playfield/Catchable.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Core {

class PooledCatchables : public Platform::Component,
                         public Platform::SingleInstance<PooledCatchables>,
                         public CatchablePool {
public:
    int poolCount = 30;
    // Wired when the scene is built.
    ComponentTemplate<Catchable> catchable;

    std::vector<Catchable*> catchablePool;
    std::deque<Catchable*> poolQueue;

    // Destroys a previous pool and makes poolCount hidden copies as children of this object.
    void SetUpPool() override;
    // The front of the ring, moved to the back and marked in use; nullptr when it is still in use.
    PooledCatchable* GetFromPool() override;
    // The same, as the catchable itself.
    Catchable* TakeFromPool();

    void Awake() override { RegisterInstance(this); }
};

}  // namespace Mellop::Core
