/*
 * Applies a theme's scenery by writing the colour straight to the camera and creating a scene
 * object for the picture.
 */
#include "playfield/ThemeBackdrop.h"

#include "core/SpriteSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace Mellop::Core {

void ThemeBackdrop::SetBackgroundColor(Platform::Color color) {
    camera_.backgroundColor = color;
}

// Each call adds another object; earlier backgrounds stay.
Platform::GameObject& ThemeBackdrop::SpawnBackground(const SpriteRef& art) {
    return scene_.Create("Vector Background", [&](Platform::GameObject& object) {
        object.AddComponent<Platform::SpriteRenderer>(sprites_.Get(art), SortingOrder);
    });
}

}  // namespace Mellop::Core
