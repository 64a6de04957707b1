/*
 * Keeps the same catchables in two containers: catchablePool owns the list that the next set-up
 * tears down, poolQueue holds their turn order. SetUpPool refills both together, and TakeFromPool
 * then only rotates the queue and sets inUse, which nothing here clears.
 */
#include "playfield/PooledCatchables.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void PooledCatchables::SetUpPool() {
    for (Catchable* old : catchablePool) {
        // Hidden at once, so that it neither acts nor listens in the rest of this frame.
        old->gameObject().SetActive(false);
        scene().Destroy(old->gameObject());
    }
    if (poolCount < 1) {
        Platform::Log::Error("PooledCatchables.poolCount is " + std::to_string(poolCount) +
                             ": the ring needs at least one catchable, and no note will drop one");
    }
    std::vector<Catchable*> made;
    for (int i = 0; i < poolCount; ++i) {
        Catchable& copy = catchable.Instantiate(scene(), transform().position(), &gameObject());
        copy.gameObject().SetActive(false);
        made.push_back(&copy);
    }
    catchablePool = std::move(made);
    // Copied from catchablePool, so it must follow the move above; a poolCount below 1 leaves both
    // empty.
    poolQueue = std::deque<Catchable*>(catchablePool.begin(), catchablePool.end());
}

PooledCatchable* PooledCatchables::GetFromPool() {
    return TakeFromPool();
}

Catchable* PooledCatchables::TakeFromPool() {
    if (poolQueue.empty()) {
        return nullptr;
    }
    Catchable* front = poolQueue.front();
    // Tested before the pop, so a refused request leaves the order unchanged.
    if (front->inUse) {
        return nullptr;
    }
    poolQueue.pop_front();
    poolQueue.push_back(front);
    front->inUse = true;
    return front;
}

}  // namespace Mellop::Core
