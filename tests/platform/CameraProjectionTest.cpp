#include "platform/CameraProjection.h"

#include <gtest/gtest.h>

using Mellop::Platform::CameraProjection;
using Mellop::Platform::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(CameraProjection, TheDefaultViewIsTenUnitsHighAndCentredOnTheCamera) {
    CameraProjection camera;  // at (0, 0, -10), size 5, 1080 x 1920 pixels
    // The screen's corners at depth 10 land on the plane z = 0.
    ExpectNear(camera.ScreenToWorld({0, 0, 10}), {-2.8125f, -5.0f, 0.0f});
    ExpectNear(camera.ScreenToWorld({1080, 1920, 10}), {2.8125f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera.WorldSize().x, 5.625f);
    EXPECT_FLOAT_EQ(camera.WorldSize().y, 10.0f);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 192.0f);
}

TEST(CameraProjection, BothDirectionsAgreeForAMovedCameraAndAnyViewSize) {
    const struct {
        Vector3 position;
        float size;
        float width, height;
    } cameras[] = {
        {{0, 0, -10}, 5, 1080, 1920},
        {{3.5f, -12, -10}, 5, 540, 960},
        {{-1, 2, -4}, 7.5f, 333, 592},
    };
    const Vector3 worldPoints[] = {{0, 0, 0}, {1.25f, -3, 0}, {-7, 9.5f, 2}};
    for (const auto& c : cameras) {
        CameraProjection camera;
        camera.position = c.position;
        camera.orthographicSize = c.size;
        camera.viewPixels = {c.width, c.height};
        for (const Vector3& w : worldPoints) {
            const Vector3 screen = camera.WorldToScreen(w);
            ExpectNear(camera.ScreenToWorld(screen), w);
        }
        // The camera's own position is the view's centre.
        ExpectNear(camera.WorldToScreen({c.position.x, c.position.y, 0}),
                   {c.width / 2, c.height / 2, -c.position.z});
        // One unit to the right and up is PixelsPerUnit pixels to the right and up (y up on screen).
        const Vector3 a = camera.WorldToScreen({0, 0, 0});
        const Vector3 b = camera.WorldToScreen({1, 1, 0});
        EXPECT_NEAR(b.x - a.x, c.height / (2 * c.size), 1e-3f);
        EXPECT_NEAR(b.y - a.y, c.height / (2 * c.size), 1e-3f);
    }
}
