// What the in-round HUD costs: the gameplay frame (the scene's update and its drawing off screen at
// the reference resolution, the perfect bot playing a Normal game) with the HUD's elements at work
// against the same frames with every component of them switched off (nothing of them drawn,
// nothing of them updated each frame; only their event handlers still set their words), frame by
// frame in turn within one run, so that a busy machine slows both alike. Reports the time of each
// and their ratio (with / without). The words that pop up in the world (round captions, phrases,
// points) show in both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/Gameplay.h"
#include "app/SimulatedGame.h"
#include "hud/LevelDisplay.h"
#include "hud/PerfectDisplay.h"
#include "hud/ProgressBar.h"
#include "hud/ScoreBar.h"
#include "hud/ScoreDisplay.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Transform.h"

using namespace Mellop::Core;

namespace {

// Frames of play before the measured ones: the song has begun and catchables are falling.
constexpr int WarmUpFrames = 240;

void Collect(Mellop::Platform::Transform& at, std::vector<Mellop::Platform::Component*>& into) {
    const Mellop::Platform::Component* layout = at.gameObject().rectTransform();
    for (const auto& component : at.gameObject().components()) {
        if (component.get() != layout) {
            into.push_back(component.get());
        }
    }
    for (Mellop::Platform::Transform* child : at.children()) {
        Collect(*child, into);
    }
}

// Every component of the HUD's elements and their parts but their rectangles (the layout).
std::vector<Mellop::Platform::Component*> HudComponents(Gameplay& g) {
    std::vector<Mellop::Platform::Component*> all;
    for (Mellop::Platform::Component* element : std::initializer_list<Mellop::Platform::Component*>{
             g.hud.scoreBar, g.hud.scoreDisplay, g.hud.bestDisplay, g.hud.perfectDisplay, g.hud.levelDisplay,
             g.hud.progressBar}) {
        Collect(element->transform(), all);
    }
    return all;
}

void BM_GameplayFrameWithAndWithoutTheHud(benchmark::State& state) {
    SimulationOptions options;
    options.difficulty = TrackDifficulty::Normal;
    options.bot = AutoplayStyle{};
    options.seed = 1;
    SimulatedGame game(options);
    auto graphics = Mellop::Platform::Graphics::CreateOffscreen(
        static_cast<int>(Mellop::Platform::Graphics::kReferenceResolution.x),
        static_cast<int>(Mellop::Platform::Graphics::kReferenceResolution.y));
    if (graphics == nullptr) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    game.gameplay().scene.drawing().SetGraphics(graphics.get());
    game.Begin();
    for (int i = 0; i < WarmUpFrames; ++i) {
        game.Frame();
    }
    const std::vector<Mellop::Platform::Component*> hud = HudComponents(game.gameplay());
    double seconds[2] = {0.0, 0.0};  // [0] without, [1] with
    long long frames = 0;
    for (auto _ : state) {
        for (const bool shown : {true, false}) {
            for (Mellop::Platform::Component* part : hud) {
                part->SetEnabled(shown);
            }
            const auto begin = std::chrono::steady_clock::now();
            game.Frame();
            seconds[shown ? 1 : 0] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        ++frames;
        if (game.Ended()) {
            state.SkipWithError("the game ended before the measured frames did");
            break;
        }
    }
    game.gameplay().scene.drawing().SetGraphics(nullptr);
    if (frames == 0) {
        return;
    }
    state.counters["with_hud_ms"] = benchmark::Counter(seconds[1] * 1e3 / static_cast<double>(frames));
    state.counters["without_hud_ms"] = benchmark::Counter(seconds[0] * 1e3 / static_cast<double>(frames));
    state.counters["with_per_without"] = benchmark::Counter(seconds[0] > 0.0 ? seconds[1] / seconds[0] : 0.0);
}
BENCHMARK(BM_GameplayFrameWithAndWithoutTheHud)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
