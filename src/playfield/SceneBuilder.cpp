#include "playfield/SceneBuilder.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldPhysics.h"
#include "playfield/SpriteLibrary.h"

namespace Mellop::Core {

void SceneBuilder::Awake() {
    RegisterInstance(this);
    PlayfieldPhysics::Apply(scene().physics());

    leftDivider = &SpawnDivider("Divider Left", gameArea->FloorLeft());
    leftDivider->transform().SetLocalScale({DividerScale, DividerScale, DividerScale});
    rightDivider = &SpawnDivider("Divider Right", gameArea->FloorRight());
    const float s = leftDivider->transform().localScale().x;
    rightDivider->transform().SetLocalScale({-s, s, s});
    ShowThemeDividers();
    themeListener_ = gameManager->OnThemeChange.Add([this] { ShowThemeDividers(); });

    if (catcher) {
        spawnedCatcher = &catcher.Instantiate(scene(), gameArea->FloorCenter());
    }
    floor = &floorPhysics.Instantiate(scene());
    leftWall = &wallPhysics.Instantiate(scene());
    leftWall->side = -1;
    rightWall = &wallPhysics.Instantiate(scene());
    rightWall->side = 1;
}

void SceneBuilder::OnDestroy() {
    if (themeListener_ != 0) {
        gameManager->OnThemeChange.Remove(themeListener_);
    }
}

Platform::SpriteRenderer& SceneBuilder::SpawnDivider(const char* name, Platform::Vector3 position) {
    Platform::SpriteRenderer* renderer = nullptr;
    scene().Create(
        name,
        [&](Platform::GameObject& object) {
            renderer = &object.AddComponent<Platform::SpriteRenderer>();
            renderer->sortingOrder = DividerSortingOrder;
        },
        nullptr, position);
    return *renderer;
}

void SceneBuilder::ShowThemeDividers() {
    const GameTheme* theme = gameManager->gameTheme;
    if (theme == nullptr || sprites == nullptr) {
        return;
    }
    const Platform::Sprite& art = sprites->Get(theme->divider);
    leftDivider->sprite = art;
    rightDivider->sprite = art;
}

}  // namespace Mellop::Core
