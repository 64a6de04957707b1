// The view built from its needs alone: a scene and a stand-in for the content's sprites.
#include "playfield/ViewAssembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SpriteSource.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace Mellop::Core::Testing {
namespace {

// Every sprite asked for is a small square named after its reference.
struct AskedSprites : SpriteSource {
    std::vector<SpriteRef> asked;
    Platform::Sprite Get(const SpriteRef& sprite) override {
        asked.push_back(sprite);
        return Platform::Sprite::FromSvg(
            sprite, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)");
    }
};

TEST(ViewAssembly, MakesThePlayfieldCameraAndABackdropThatPaintsItWithTheSpritesGiven) {
    Platform::Scene scene;
    AskedSprites sprites;
    const ViewParts parts = ViewAssembly::Build({scene, sprites});

    ASSERT_NE(parts.camera, nullptr);
    EXPECT_EQ(parts.camera->gameObject().name(), ViewAssembly::CameraName);
    EXPECT_EQ(parts.camera->transform().position().z, ViewAssembly::CameraZ);
    EXPECT_EQ(parts.camera->orthographicSize, ViewAssembly::CameraSize);

    // The backdrop paints the camera it was made with and draws the theme's art from the sprites.
    ASSERT_NE(parts.backdrop, nullptr);
    const Platform::Color dusk = Platform::Color::FromBytes(40, 20, 60);
    parts.backdrop->SetBackgroundColor(dusk);
    EXPECT_EQ(parts.camera->backgroundColor, dusk);
    const Platform::GameObject& background = parts.backdrop->SpawnBackground("themes/night/stars.svg");
    EXPECT_EQ(sprites.asked, std::vector<SpriteRef>{"themes/night/stars.svg"});
    ASSERT_EQ(background.components().size(), 1u);
    const auto* art = dynamic_cast<const Platform::SpriteRenderer*>(background.components()[0].get());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->sprite.name(), "themes/night/stars.svg");
    EXPECT_EQ(art->sortingOrder, ThemeBackdrop::SortingOrder);
}

}  // namespace
}  // namespace Mellop::Core::Testing
