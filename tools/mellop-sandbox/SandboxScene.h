#pragma once
// The sandbox's demo scene: the engine's visible half in one screenful. Sprites from SVG that
// turn and breathe, world text, a burst of particles, a caption that flies in and removes itself,
// two camera views to blend between, and a UI panel with a scroll list of buttons, a paged view,
// buttons that react to the pointer, a slider and a language switch.
//
// The constants below say where things are, so that a test can look for them in a drawing.
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {
class Scene;
class Window;
class Camera;
class CameraView;
class PagedView;
class ScrollView;
class Slider;
class TextLabel;
class TextRenderer;
class Button;
}  // namespace Mellop::Platform

namespace Mellop::Sandbox {

// The sky behind the playfield.
inline constexpr Platform::Color kSkyColor = Platform::Color::FromBytes(168, 221, 240);
// The coin's face (its centre) and where the coin stands in the world.
inline constexpr Platform::Color kCoinFaceColor = Platform::Color::FromBytes(245, 197, 66);
inline constexpr Platform::Vector3 kCoinPosition{1.7f, 3.5f, 0.0f};
// The panel: stretched along the bottom of the screen, kPanelMargin canvas units in from the
// sides and the bottom, kPanelHeight high; its cream fill.
inline constexpr Platform::Color kPanelColor = Platform::Color::FromBytes(255, 244, 220);
inline constexpr float kPanelMargin = 30.0f;
inline constexpr float kPanelHeight = 900.0f;
inline constexpr int kPageCount = 4;
inline constexpr int kRowCount = 15;

// What the scene's controls are wired to (for tests that press them).
struct SandboxScene {
    Platform::Camera* camera = nullptr;
    Platform::CameraView* wideView = nullptr;
    Platform::CameraView* closeView = nullptr;
    Platform::ScrollView* list = nullptr;
    Platform::PagedView* pages = nullptr;
    Platform::Slider* spinSpeed = nullptr;
    Platform::TextLabel* status = nullptr;
    Platform::TextLabel* pageLabel = nullptr;
    Platform::Button* burstButton = nullptr;
    Platform::Button* viewButton = nullptr;
    Platform::Button* languageButton = nullptr;
    Platform::TextRenderer* score = nullptr;
};

// Builds the scene from the sprites under the content root's "sandbox" folder. With a window, the
// language button also changes the window's icon.
SandboxScene BuildSandboxScene(Platform::Scene& scene, Platform::Window* window = nullptr);

}  // namespace Mellop::Sandbox
