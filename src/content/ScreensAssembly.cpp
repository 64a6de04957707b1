#include "content/ScreensAssembly.h"

#include <stdexcept>

#include "content/TapToPlay.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::Vector2;

// The prompt's look: light text on a dark plum band across the upper half of the screen, where
// nothing of the playfield is yet.
constexpr Platform::Color PromptBand = Platform::Color::FromBytes(43, 29, 58, 170);
constexpr Platform::Color PromptText = Platform::Color::FromBytes(255, 250, 230);
constexpr float PromptFontSize = 64.0f;          // canvas units
constexpr Vector2 PromptPosition{0.0f, 380.0f};  // from the centre of the screen, canvas units
constexpr Vector2 PromptSize{960.0f, 200.0f};
constexpr int PromptSortingOrder = 10;

// The prompt canvas of the screen stand-in: a band with a line of text, and a tap area over the
// whole screen behind it.
void BuildPrompt(GameObject& parent, TapToPlay& screens) {
    screens.promptCanvas = &parent.CreateChild("Prompt", [&](GameObject& canvas) {
        canvas.AddComponent<Platform::Canvas>().sortingOrder = PromptSortingOrder;
        canvas.CreateChild("Tap Area", [&](GameObject& area) {
            area.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
            area.AddComponent<Platform::Image>(Platform::Sprite{}, Platform::Color::Clear());
            screens.tapArea = &area.AddComponent<Platform::Button>();
            area.CreateChild("Band", [&](GameObject& band) {
                band.AddComponent<Platform::RectTransform>(
                    Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, PromptPosition, PromptSize));
                band.AddComponent<Platform::Image>(Platform::Sprite{}, PromptBand).SetRaycastTarget(false);
                band.CreateChild("Text", [&](GameObject& text) {
                    text.AddComponent<Platform::RectTransform>(
                        Platform::RectLayout::Stretch({30, 0}, {-30, 0}));
                    screens.prompt = &text.AddComponent<Platform::TextLabel>("", PromptFontSize, PromptText);
                });
            });
        });
    });
}

}  // namespace

void ScreensAssembly::Build(Gameplay& g) {
    if (g.manager == nullptr || g.music == nullptr) {
        throw std::logic_error("ScreensAssembly needs the round rules and the music");
    }
    g.scene.Create(ObjectName, [&](GameObject& o) {
        g.screens = &o.AddComponent<TapToPlay>();
        g.screens->music = g.music;
        g.screens->manager = g.manager;
        g.screens->session = g.session;
        g.screens->saveSystem = g.progress;
        BuildPrompt(o, *g.screens);
    });
    g.screenController = g.screens;
    g.gameplayScreen = g.screens;
    g.manager->screens = g.screens;
}

}  // namespace Mellop::Core
