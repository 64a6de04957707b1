#pragma once
// What a theme changes behind the playfield: the camera's background colour and the theme's
// optional vector background, a picture at the world origin under everything else.
#include "core/ThemeScenery.h"

namespace Mellop::Platform {
class Camera;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class SpriteSource;

class ThemeBackdrop : public ThemeScenery {
public:
    // Under the shadows (2), the dead bodies (4) and the dividers (5).
    static constexpr int SortingOrder = -10;

    // All three must outlive it.
    ThemeBackdrop(Platform::Scene& scene, Platform::Camera& camera, SpriteSource& sprites)
        : scene_(scene), camera_(camera), sprites_(sprites) {}

    void SetBackgroundColor(Platform::Color color) override;
    Platform::GameObject& SpawnBackground(const SpriteRef& art) override;

private:
    Platform::Scene& scene_;
    Platform::Camera& camera_;
    SpriteSource& sprites_;
};

}  // namespace Mellop::Core
