#pragma once
// The fixed ring of catchables (PooledCatchables): built once, handed out in strict rotation.
namespace Mellop::Core {

class PooledCatchable;

class CatchablePool {
public:
    virtual ~CatchablePool() = default;
    virtual void SetUpPool() = 0;
    // The next catchable of the ring, or nullptr when that one is still in use.
    virtual PooledCatchable* GetFromPool() = 0;
};

}  // namespace Mellop::Core
