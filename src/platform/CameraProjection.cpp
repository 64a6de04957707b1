/*
 * Converts points between view pixels and world units through one shared scale, so both directions
 * stay exact opposites up to rounding.
 */
#include "platform/CameraProjection.h"

namespace Mellop::Platform {

float CameraProjection::PixelsPerUnit() const {
    // The view height must cover twice orthographicSize: 1920 pixels at size 5 give 1920 / 10 =
    // 192 pixels per unit.
    return viewPixels.y / (2.0f * orthographicSize);
}

Vector3 CameraProjection::ScreenToWorld(Vector3 screen) const {
    const float ppu = PixelsPerUnit();
    return {position.x + (screen.x - viewPixels.x * 0.5f) / ppu,
            position.y + (screen.y - viewPixels.y * 0.5f) / ppu, position.z + screen.z};
}

Vector3 CameraProjection::WorldToScreen(Vector3 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - position.x) * ppu + viewPixels.x * 0.5f,
            (world.y - position.y) * ppu + viewPixels.y * 0.5f, world.z - position.z};
}

Vector2 CameraProjection::WorldSize() const {
    const float height = 2.0f * orthographicSize;
    return {height * viewPixels.x / viewPixels.y, height};
}

}  // namespace Mellop::Platform
