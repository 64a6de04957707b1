// Off-screen drawing of a busy frame at the reference resolution (1080 x 1920, the software
// renderer): 300 sprites that turn and move every frame, over a UI canvas of 50 text labels of
// which five change their text each frame (a ticking score). Reports the time of one whole frame
// (scene update, drawing, and nothing presented).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"

using namespace Mellop::Platform;

namespace {

constexpr int kSprites = 300;
constexpr int kLabels = 50;
constexpr int kChangingLabels = 5;

std::string Blob(const char* fill) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") +
           "<circle cx='50' cy='50' r='46' fill='" + fill +
           "'/><circle cx='35' cy='40' r='10' fill='#ffffff'/>"
           "<circle cx='65' cy='40' r='10' fill='#ffffff'/><path d='M 30 65 Q 50 80 70 65' fill='none' "
           "stroke='#222222' stroke-width='6'/></svg>";
}

// Moves its sprite a little every frame, and turns it when asked to.
class Wobble : public Component {
public:
    Wobble(float phase, bool turn) : phase_(phase), turn_(turn) {}
    void Update() override {
        phase_ += time().deltaTime();
        const Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, p.y + 0.01f * std::sin(phase_ * 3.0f), p.z});
        if (turn_) {
            transform().SetLocalRotation(phase_ * 40.0f);
        }
    }

private:
    float phase_;
    bool turn_;
};

// range(0): 1 when the sprites turn (drawn as triangles), 0 when they stay upright (copied).
void BM_DrawBusyFrame(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    Log::SetEchoToStderr(false);
    auto graphics = Graphics::CreateOffscreen(1080, 1920);
    Scene scene;
    scene.drawing().SetGraphics(graphics.get());
    scene.Create("camera", [](GameObject& o) { o.AddComponent<Camera>(); }, nullptr, {0, 0, -10});
    const Sprite sprites[] = {Sprite::FromSvg("red", Blob("#e05050")),
                              Sprite::FromSvg("green", Blob("#50c050")),
                              Sprite::FromSvg("blue", Blob("#5080e0"))};
    for (int i = 0; i < kSprites; ++i) {
        const Vector3 at{-2.6f + 5.2f * static_cast<float>(i % 20) / 19.0f,
                         -4.6f + 9.2f * static_cast<float>(i / 20) / 14.0f, 0};
        scene.Create(
            "sprite",
            [&](GameObject& o) {
                o.AddComponent<SpriteRenderer>(sprites[i % 3], i % 4);
                o.AddComponent<Wobble>(0.1f * static_cast<float>(i), turning);
                o.transform().SetLocalScale({0.5f, 0.5f, 1});
            },
            nullptr, at);
    }
    std::vector<TextLabel*> labels;
    scene.Create("ui", [&](GameObject& ui) {
        ui.AddComponent<Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            ui.CreateChild("label", [&](GameObject& o) {
                o.AddComponent<RectTransform>(RectLayout::Point(
                    {0, 1}, {0, 1}, {40.0f + 520.0f * static_cast<float>(i % 2), -40.0f - 36.0f * (i / 2)},
                    {500, 40}));
                labels.push_back(&o.AddComponent<TextLabel>("Label " + std::to_string(i), 32.0f));
            });
        }
    });
    HeadlessDriver driver(scene);
    driver.RunFrames(3);  // rasters and fonts ready
    long long score = 0;
    for (auto _ : state) {
        for (int i = 0; i < kChangingLabels; ++i) {
            labels[static_cast<std::size_t>(i)]->SetText("Score " + std::to_string(++score));
        }
        driver.Step();
    }
    state.counters["drawn"] = scene.drawing().drawnLastFrame();
    state.counters["rasters"] = static_cast<double>(graphics->sprites().uploads());
    scene.drawing().SetGraphics(nullptr);
}
BENCHMARK(BM_DrawBusyFrame)->Arg(1)->Arg(0)->ArgName("turning")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
