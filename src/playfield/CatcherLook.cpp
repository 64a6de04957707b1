/*
 * Copies the current theme's look onto the catcher's parts in one pass. Optional parts that are
 * null are skipped one by one, so the rest are still dressed. CatcherReach measures the result, so
 * it has to run afterwards.
 */
#include "playfield/CatcherLook.h"

#include "core/GameManager.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"
#include "playfield/Filler.h"

namespace Mellop::Core {

void CatcherLook::ApplyTheme() {
    Catcher& c = catcher_;
    const GameTheme* theme = c.gameManager->gameTheme;
    if (theme == nullptr) {
        return;  // before start-up has applied the saved theme
    }
    c.cameraMode = theme->hasCameraFace;
    if (c.bowl != nullptr) {
        // Bowl and camera face are switched in opposite directions from one flag, so a theme
        // change never leaves both showing.
        c.bowl->SetActive(!c.cameraMode);
    }
    if (c.face != nullptr) {
        c.face->SetActive(c.cameraMode);
    }
    if (c.sprites != nullptr && c._bodySprite != nullptr) {
        c._bodySprite->sprite = c.sprites->Get(theme->catcherBody);
    }
    c.facePos = theme->catcherFacePosition;
    c._faceTransform->SetLocalPosition({c.facePos.x, c.facePos.y, 0.0f});
    if (c.backSprite != nullptr) {
        // Without a back bit the renderer is only disabled; its old sprite and placement remain
        // until a theme that has one overwrites them.
        c.backSprite->SetEnabled(theme->hasBackBit);
        if (theme->hasBackBit) {
            if (c.sprites != nullptr) {
                c.backSprite->sprite = c.sprites->Get(theme->backSprite);
            }
            if (c.backSpriteTransform != nullptr) {
                c.backSpriteTransform->SetLocalPosition({theme->backPos.x, theme->backPos.y, 0.0f});
                // Sprites turn about z only; the theme's x and y angles have nothing to turn.
                c.backSpriteTransform->SetLocalRotation(theme->backRotation.z);
            }
        }
    }
    if (c.filler != nullptr) {
        c.filler->SetTheme();
    }
}

}  // namespace Mellop::Core
