/*
 * Builds the playfield's fixed objects in Awake and keeps the dividers' art in step with the
 * theme. The physics layers come first, then both dividers, whose renderers must exist before
 * ShowThemeDividers writes to them. That method then listens for theme changes until OnDestroy
 * removes it. gameArea and gameManager are used unchecked, so both must be wired before Awake.
 */
#include "playfield/SceneBuilder.h"

#include "core/GameManager.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "playfield/Dancer.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldPhysics.h"

namespace Mellop::Core {

void SceneBuilder::Awake() {
    RegisterInstance(this);
    PlayfieldPhysics::Apply(scene().physics());

    leftDivider =
        &SpawnDivider("Divider Left", gameArea->FloorLeft(), {DividerScale, DividerScale, DividerScale}, 1);
    // Negative x mirrors the art: with DividerScale 1 the right divider's scale is (-1, 1, 1).
    const float s = leftDivider->transform().localScale().x;
    rightDivider = &SpawnDivider("Divider Right", gameArea->FloorRight(), {-s, s, s}, -1);
    ShowThemeDividers();
    themeListener_ = gameManager->OnThemeChange.Add([this] { ShowThemeDividers(); });

    if (catcher) {
        spawnedCatcher = &catcher.Instantiate(scene(), gameArea->FloorCenter());
    }
    floor = &floorPhysics.Instantiate(scene());
    // Both walls are copies of one template; only side is set differently here.
    leftWall = &wallPhysics.Instantiate(scene());
    leftWall->side = -1;
    rightWall = &wallPhysics.Instantiate(scene());
    rightWall->side = 1;
}

void SceneBuilder::OnDestroy() {
    // The id is still 0 when Awake never subscribed.
    if (themeListener_ != 0) {
        gameManager->OnThemeChange.Remove(themeListener_);
    }
}

Platform::SpriteRenderer& SceneBuilder::SpawnDivider(const char* name, Platform::Vector3 position,
                                                     Platform::Vector3 scale, int danceDir) {
    // Filled in by the callback, which must have run before the return dereferences it.
    Platform::SpriteRenderer* renderer = nullptr;
    scene().Create(
        name,
        [&](Platform::GameObject& object) {
            object.transform().SetLocalScale(scale);
            renderer = &object.AddComponent<Platform::SpriteRenderer>();
            renderer->sortingOrder = DividerSortingOrder;
            if (beat != nullptr) {
                Dancer& dance = object.AddComponent<Dancer>();
                dance.beat = beat;
                dance.dir = danceDir;
                dance.danceRotationAmount = DividerDanceRotation;
                dance.danceScaleAmount = DividerDanceScale;
            }
        },
        nullptr, position);
    return *renderer;
}

void SceneBuilder::ShowThemeDividers() {
    const GameTheme* theme = gameManager->gameTheme;
    // Without a theme or a sprite source the dividers keep the art they have.
    if (theme == nullptr || sprites == nullptr) {
        return;
    }
    const Platform::Sprite art = sprites->Get(theme->divider);
    leftDivider->sprite = art;
    rightDivider->sprite = art;
}

}  // namespace Mellop::Core
