// Frame cost of the scene core: 1,000 objects with one component each, 1,000 hidden objects with
// one shown or hidden each frame, and 1,000 sequences resumed in one frame. Both report the heap allocations
// of a steady-state frame (it must be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Mellop::Platform;

namespace {

class Spinner : public Component {
public:
    void Update() override {
        angle += 90.0f * time().deltaTime();
        transform().SetLocalRotation(angle);
    }
    float angle = 0.0f;
};

class Waiter : public Component {
public:
    Sequence Loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    long ticks = 0;
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        scene.Create("spinner", [](GameObject& o) { o.AddComponent<Spinner>(); });
    }
    for (int i = 0; i < 3; ++i) {
        scene.Frame(1.0f / 60.0f);  // Start calls and first-frame growth happen here
    }
    const long before = g_allocations.load();
    for (auto _ : state) {
        scene.Frame(1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

// The game's shape: most objects are hidden pages, a few run, and one is shown or hidden every
// frame (a catchable from the pool, a particle). A change costs the hooks a look at what changed,
// not at every object.
void BM_FrameWith1000HiddenObjectsAndOneShownOrHidden(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        scene.Create("page part", [](GameObject& o) {
            o.AddComponent<Spinner>();
            o.SetActive(false);
        });
    }
    GameObject* blinker = nullptr;
    for (int i = 0; i < 20; ++i) {
        blinker = &scene.Create("spinner", [](GameObject& o) { o.AddComponent<Spinner>(); });
    }
    for (int i = 0; i < 3; ++i) {
        scene.Frame(1.0f / 60.0f);
    }
    const long before = g_allocations.load();
    for (auto _ : state) {
        blinker->SetActive(!blinker->activeSelf());
        scene.Frame(1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWith1000HiddenObjectsAndOneShownOrHidden)->Unit(benchmark::kMicrosecond);

void BM_Resume1000Sequences(benchmark::State& state) {
    Scene scene;
    Waiter* waiter = nullptr;
    scene.Create("waiter", [&](GameObject& o) { waiter = &o.AddComponent<Waiter>(); });
    for (int i = 0; i < 1000; ++i) {
        waiter->StartSequence(waiter->Loop());
    }
    scene.Frame(1.0f / 60.0f);
    const long before = g_allocations.load();
    for (auto _ : state) {
        scene.sequences().ResumeFramePass();
        // Each pass needs a new frame number for the one-frame waits to be due again.
        scene.time().BeginFrame(1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Resume1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
