#pragma once
// The view of the gameplay scene: the playfield camera, and the theme's backdrop behind the
// playfield (the round rules' scenery).
#include <memory>

#include "playfield/ThemeBackdrop.h"

namespace Mellop::Platform {
class Camera;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class SpriteSource;

// What the view needs of the parts built before it.
struct ViewNeeds {
    Platform::Scene& scene;
    // The art of the themes' backgrounds.
    SpriteSource& sprites;
};

// What the view hands on to the features built after it. The backdrop is not an object of the
// scene: whoever builds the view keeps it for as long as the scene lives.
struct ViewParts {
    Platform::Camera* camera = nullptr;
    std::unique_ptr<ThemeBackdrop> backdrop;
};

class ViewAssembly {
public:
    static constexpr const char* CameraName = "Main Camera";
    // Orthographic, 5 world units from the centre of the view to its top, looking at the playfield
    // plane from z = -10.
    static constexpr float CameraSize = 5.0f;
    static constexpr float CameraZ = -10.0f;

    static ViewParts Build(const ViewNeeds& needs);
};

}  // namespace Mellop::Core
