/*
 * Turns the camera's two opposite screen corners into world points, then derives the drop, floor
 * and catch lines from them. Awake does this once, so the camera must already have its final
 * position and pixel size.
 */
#include "playfield/GameArea.h"

#include <stdexcept>

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace Mellop::Core {

void GameArea::Awake() {
    RegisterInstance(this);
    Measure();
}

void GameArea::Measure() {
    if (cam == nullptr) {
        throw std::logic_error("GameArea: no camera wired");
    }
    // Both corners at the depth of the plane z = 0 in front of the camera.
    const float depth = -cam->transform().position().z;
    const Platform::Vector2 pixels = cam->pixelSize();
    bottomLeft = cam->ScreenToWorldPoint({0.0f, 0.0f, depth});
    topRight = cam->ScreenToWorldPoint({pixels.x, pixels.y, depth});

    worldWidth = topRight.x - bottomLeft.x;
    worldHeight = topRight.y - bottomLeft.y;
    const float left = bottomLeft.x;
    const float bottom = bottomLeft.y;
    const float z = bottomLeft.z;
    const float centreX = topRight.x - worldWidth * 0.5f;

    // In a view 10 units wide and reaching from y = -5 to 5, the defaults put the drop line at 5 +
    // 3 = 8, spanning 3 units either side of the centre.
    const float dropY = topRight.y + worldHeight * dropFrom;
    const float dropHalfSpan = worldWidth * 0.5f * dropFromRange;
    dropFromCenter = {centreX, dropY, topRight.z};
    dropFromLeft = {centreX - dropHalfSpan, dropY, topRight.z};
    dropFromRight = {centreX + dropHalfSpan, dropY, topRight.z};

    // In that same view the floor line lies at -5 + 3 = -2 and the catch line at -5 + 4 = -1.
    const float floorY = bottom + worldHeight * floorLevel;
    floorCenter = {left + worldWidth * 0.5f, floorY, z};
    floorLeft = {left, floorY, z};
    floorRight = {left + worldWidth, floorY, z};

    const float catchY = bottom + worldHeight * catchLevel;
    catchCenter = {left + worldWidth * 0.5f, catchY, z};
    catchLeft = {left, catchY, z};
    catchRight = {left + worldWidth, catchY, z};
}

}  // namespace Mellop::Core
