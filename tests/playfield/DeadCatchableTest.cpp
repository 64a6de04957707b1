/*
 * Follows a squashed body and a flat coin in a running playfield from full size, through their
 * shrinking, until the scene holds neither.
 */
#include "playfield/DeadCatchable.h"

#include <gtest/gtest.h>

#include "PlayfieldScene.h"
#include "platform/SpriteRenderer.h"

using namespace Mellop::Core;
using namespace Mellop::Core::Testing;

TEST(DeadCatchable, LiesThreeSecondsThenShrinksIntoTheFloorOverFive) {
    PlayfieldScene field;
    field.StartUp();
    // Counted after StartUp, whose first frame builds the pool, so the last check weighs the two
    // dead objects alone.
    const std::size_t objects = field.scene.ObjectCount();
    Mellop::Platform::GameObject& body =
        CatchableTemplates::MakeDeadCatchable(field.sprites).Instantiate(field.scene, {0.5f, -2.0f, 0.0f});
    Mellop::Platform::GameObject& coin =
        CatchableTemplates::MakeDeadCoin(field.sprites).Instantiate(field.scene, {-0.5f, -2.0f, 0.0f});
    // The body takes the theme's squashed sprite; the coin keeps its flat coin.
    const auto& bodySprite = static_cast<const Mellop::Platform::SpriteRenderer&>(*body.components()[1]);
    const auto& coinSprite = static_cast<const Mellop::Platform::SpriteRenderer&>(*coin.components()[1]);
    EXPECT_EQ(bodySprite.sprite.name(), "themes/Mellop/squashed.svg");
    EXPECT_EQ(coinSprite.sprite.name(), "art/catchable/coin-flat.svg");

    field.driver.RunSeconds(3.0f);
    EXPECT_EQ(body.transform().localScale().x, 1.0f);
    field.driver.RunSeconds(2.5f);
    // Half of the five shrinking seconds have passed: 1 - 2.5 / 5 = 0.5. The 0.02 margin allows
    // about six frames of slip.
    EXPECT_NEAR(body.transform().localScale().x, 0.5f, 0.02f);
    EXPECT_NEAR(coin.transform().localScale().y, 0.5f, 0.02f);
    // 3 + 2.5 + 2.6 = 8.1 s, just past the full 8.
    field.driver.RunSeconds(2.6f);
    EXPECT_EQ(field.scene.ObjectCount(), objects);
}
