/*
 * Pins down where the playfield's fixed things stand and which of them can touch. The expected
 * numbers hang together: a view 10 units high and 5.625 wide gives the drop, catch and floor
 * lines, and the floor, walls, dividers and catcher are then measured against those same lines.
 * Each test builds its own scene, so nothing carries over from one to the next. The tests of the
 * colliders and the dividers run the first frame through StartUp before they look, while the
 * others that use the playfield read it as construction left it. The platform switch is tried in a
 * bare scene without a playfield.
 */
#include "playfield/GameArea.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "PlayfieldScene.h"
#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "playfield/Catcher.h"
#include "playfield/PlatformSpecific.h"
#include "playfield/PlayfieldPhysics.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;
using Mellop::Platform::GameObject;

namespace {

// The world box of a collider's shape, without Box2D's fattened proxy or its polygon skin.
b2AABB WorldBox(const Mellop::Platform::BoxCollider2D& collider) {
    b2AABB box;
    const b2Fixture* fixture = collider.fixture();
    const b2Shape* shape = fixture->GetShape();
    // Computed from the body's transform at this moment, so the body must already have taken its
    // pose. The 0 is the child index; a polygon has just one child.
    shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    // For a polygon, ComputeAABB widens the box by the shape's radius on every side; moving both
    // corners inwards by that radius gives back the true edges, which the 1e-4 tolerances below
    // rely on.
    const b2Vec2 skin(shape->m_radius, shape->m_radius);
    box.lowerBound += skin;
    box.upperBound -= skin;
    return box;
}

}  // namespace

TEST(GameArea, TheLinesOfAViewTenUnitsHighCentredOnTheOrigin) {
    PlayfieldScene field;
    const GameArea& area = *field.area;
    EXPECT_EQ(GameArea::instance(), &area);
    EXPECT_FLOAT_EQ(area.WorldHeight(), 10.0f);
    // The reference view is 1080 x 1920, so 10 * 1080 / 1920 = 5.625, and half of that puts the
    // side edges at 2.8125 either way.
    EXPECT_FLOAT_EQ(area.WorldWidth(), 5.625f);
    EXPECT_FLOAT_EQ(area.BottomLeft().x, -2.8125f);
    EXPECT_FLOAT_EQ(area.BottomLeft().y, -5.0f);
    EXPECT_FLOAT_EQ(area.TopRight().x, 2.8125f);
    EXPECT_FLOAT_EQ(area.WorldFloor(), -5.0f);
    EXPECT_EQ(area.bottomLeft.z, 0.0f);  // measured on the plane of the game

    // The drop line lies 3 units above the top edge (5), out of sight. Its outer points are at 0.3
    // of the width from the middle (0.3 * 5.625 = 1.6875), while the outer catch and floor points
    // are on the view's edges, so the side lanes spread outwards on the way down.
    const struct {
        const char* name;
        Mellop::Platform::Vector3 point;
        float x;
        float y;
    } points[] = {
        {"drop centre", area.DropFromCenter(), 0.0f, 8.0f},
        {"drop left", area.DropFromLeft(), -1.6875f, 8.0f},
        {"drop right", area.DropFromRight(), 1.6875f, 8.0f},
        {"catch centre", area.CatchFromCenter(), 0.0f, -1.0f},
        {"catch left", area.CatchFromLeft(), -2.8125f, -1.0f},
        {"catch right", area.CatchFromRight(), 2.8125f, -1.0f},
        {"floor centre", area.FloorCenter(), 0.0f, -2.0f},
        {"floor left", area.FloorLeft(), -2.8125f, -2.0f},
        {"floor right", area.FloorRight(), 2.8125f, -2.0f},
    };
    for (const auto& p : points) {
        EXPECT_NEAR(p.point.x, p.x, 1e-5f) << p.name;
        EXPECT_NEAR(p.point.y, p.y, 1e-5f) << p.name;
        EXPECT_EQ(p.point.z, 0.0f) << p.name;
    }
}

TEST(GameArea, TheFloorAndTheWallsStandOnTheFloorLineAndOutsideTheView) {
    PlayfieldScene field;
    field.StartUp();
    ASSERT_NE(field.builder->floor, nullptr);
    EXPECT_EQ(field.builder->leftWall->side, -1);
    EXPECT_EQ(field.builder->rightWall->side, 1);
    field.driver.Step();  // a physics step after their first frame
    // A world of static bodies is not stepped: the bodies take their poses when asked.
    field.scene.physics().TakePoses();

    // The floor's top is the floor line and its bottom the view's bottom edge. It is 6.75 wide,
    // 1.2 times the view, so it runs 0.5625 past each side and under the walls.
    const b2AABB floor = WorldBox(*field.builder->floor->bc);
    EXPECT_NEAR(floor.lowerBound.x, -3.375f, 1e-4f);
    EXPECT_NEAR(floor.upperBound.x, 3.375f, 1e-4f);
    EXPECT_NEAR(floor.lowerBound.y, -5.0f, 1e-4f);
    EXPECT_NEAR(floor.upperBound.y, -2.0f, 1e-4f);

    // The inner face is flush with the view's edge and the 3 units of thickness lie outside it.
    // The height is 12, so it reaches 6 either way from the floor line at -2.
    const b2AABB left = WorldBox(*field.builder->leftWall->bc);
    EXPECT_NEAR(left.lowerBound.x, -5.8125f, 1e-4f);
    EXPECT_NEAR(left.upperBound.x, -2.8125f, 1e-4f);
    EXPECT_NEAR(left.lowerBound.y, -8.0f, 1e-4f);  // 1.2 world heights about the floor line
    EXPECT_NEAR(left.upperBound.y, 4.0f, 1e-4f);
    const b2AABB right = WorldBox(*field.builder->rightWall->bc);
    EXPECT_NEAR(right.lowerBound.x, 2.8125f, 1e-4f);
    EXPECT_NEAR(right.upperBound.x, 5.8125f, 1e-4f);

    const Mellop::Platform::Physics2D& physics = field.scene.physics();
    EXPECT_EQ(field.builder->floor->gameObject().layer(), physics.LayerFromName("Floor"));
    EXPECT_EQ(field.builder->leftWall->gameObject().layer(), physics.LayerFromName("Wall"));
    EXPECT_FALSE(field.builder->floor->bc->isTrigger());
}

TEST(GameArea, TheLayersMeetAsThePlayfieldWants) {
    PlayfieldScene field;
    const Mellop::Platform::Physics2D& physics = field.scene.physics();
    const int floor = physics.LayerFromName("Floor");
    const int wall = physics.LayerFromName("Wall");
    const int catchable = physics.LayerFromName("Catchable");
    const int spent = physics.LayerFromName("CatchableSpent");
    // A catchable meets the floor and the walls but passes through its own kind; once on the spent
    // layer it meets none of the four.
    const struct {
        int a, b;
        bool meet;
    } rules[] = {
        {catchable, floor, true},  {catchable, wall, true}, {catchable, catchable, false},
        {catchable, spent, false}, {spent, floor, false},   {spent, wall, false},
        {spent, spent, false},
    };
    for (const auto& r : rules) {
        EXPECT_EQ(physics.LayersCollide(r.a, r.b), r.meet)
            << physics.LayerName(r.a) << " / " << physics.LayerName(r.b);
    }
    EXPECT_EQ(physics.gravity(), PlayfieldPhysics::Gravity);
}

TEST(SceneBuilder, DividersMarkTheFloorEndsAndFollowTheTheme) {
    PlayfieldScene field;
    // A copy, so changing its divider leaves the registered theme, whose art is expected first, as
    // it was.
    GameTheme other = field.registry.gameData.themes[0];
    other.divider = "themes/Frog/divider.svg";
    field.StartUp();
    SceneBuilder& builder = *field.builder;
    EXPECT_EQ(SceneBuilder::instance(), &builder);

    EXPECT_NEAR(builder.leftDivider->transform().position().x, -2.8125f, 1e-5f);
    EXPECT_NEAR(builder.leftDivider->transform().position().y, -2.0f, 1e-5f);
    EXPECT_NEAR(builder.rightDivider->transform().position().x, 2.8125f, 1e-5f);
    // Mirrored; the scene's beat phases stand at the start of a beat, where the dance is at rest.
    EXPECT_EQ(builder.rightDivider->transform().localScale().xy(), (Mellop::Platform::Vector2{-1.0f, 1.0f}));
    EXPECT_EQ(builder.leftDivider->sprite.name(), "themes/Mellop/divider.svg");
    EXPECT_EQ(builder.rightDivider->sprite.name(), "themes/Mellop/divider.svg");
    // The art's SVG origin sits on the floor line at the screen edge: viewBox -40 -80 120 110.
    EXPECT_FLOAT_EQ(builder.leftDivider->sprite.pivot.x, 40.0f / 120.0f);
    // SVG y runs down and the pivot is counted up from the bottom: the box spans -80 to 30, so the
    // origin is 30 of 110 above its lower edge.
    EXPECT_FLOAT_EQ(builder.leftDivider->sprite.pivot.y, 30.0f / 110.0f);

    // No frame is run between this call and the checks, so the dividers must change their art
    // within the call itself.
    field.manager->ApplyTheme(other);
    EXPECT_EQ(builder.leftDivider->sprite.name(), "themes/Frog/divider.svg");
    EXPECT_EQ(builder.rightDivider->sprite.name(), "themes/Frog/divider.svg");
}

TEST(SceneBuilder, TheCatcherStandsOnTheFloorLineInTheMiddle) {
    // The catcher is placed only when the template manager names it, which this option arranges.
    // No frame follows, so it must stand in its place once the scene is built.
    PlayfieldScene field(PlayfieldScene::WithCatcher);
    ASSERT_NE(field.g.playfield.catcher, nullptr);
    EXPECT_EQ(field.g.playfield.builder->spawnedCatcher, field.g.playfield.catcher);
    EXPECT_NEAR(field.g.playfield.catcher->transform().position().y, -2.0f, 1e-5f);
    EXPECT_NEAR(field.g.playfield.catcher->transform().position().x, 0.0f, 1e-5f);
}

TEST(PlatformSpecific, HidesItsObjectBeforeItsFirstFrameOnlyWhereItIsNotWanted) {
    // Only the flag of the running platform counts: in the first case Android is running with its
    // flag off, so the object hides although the iOS flag is on.
    const struct {
        bool ios;
        bool showOnAndroid;
        bool showOnIos;
        bool shown;
    } cases[] = {
        {false, false, true, false}, {false, true, false, true}, {false, true, true, true},
        {true, true, false, false},  {true, false, true, true},  {true, true, true, true},
    };
    for (const auto& c : cases) {
        Mellop::Platform::Scene scene;
        // The flags are set while the object is being created, so they are in place before the
        // scene runs its first frame.
        GameObject& object = scene.Create("Badge", [&](GameObject& o) {
            auto& p = o.AddComponent<PlatformSpecific>();
            p.runningOnIos = c.ios;
            p.showOnAndroid = c.showOnAndroid;
            p.showOnIos = c.showOnIos;
        });
        scene.Frame(1.0f / 60.0f);
        EXPECT_EQ(object.activeSelf(), c.shown) << c.ios << c.showOnAndroid << c.showOnIos;
    }
    EXPECT_FALSE(PlatformSpecific{}.runningOnIos);  // the desktop build plays Android
}
