#pragma once
// The bowl content of the catcher: mini catchables that fill the bowl one by one as the player
// catches (and three at a time whenever the home screen opens), emptied by a new game.
//
// fillAmount counts from -1 (none shown): renderer i (from 0) shows exactly when fillAmount >= i,
// so the bowl fills in the order of `fillers` and stays full once every one shows.
#include <vector>

#include "platform/Component.h"
#include "platform/SpriteRenderer.h"

namespace Mellop::Core {

class SpriteSource;

class Filler : public Platform::Component {
public:
    std::vector<Platform::SpriteRenderer*> fillers;  // in filling order
    int fillAmount = -1;

    // Wired when the scene is built: resolves the theme's mini catchable sprite.
    SpriteSource* sprites = nullptr;

    void UpdateFillers();
    void Clear();
    void Add1();
    // Gives every filler the current theme's miniCatchableBody.
    void SetTheme();
    // How many fillers show.
    int shownCount() const;

    void Start() override { SetTheme(); }
};

}  // namespace Mellop::Core
