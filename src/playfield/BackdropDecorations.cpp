/*
 * Builds one child object per scenery piece of the current theme and replaces the whole set when
 * the theme changes. Awake subscribes to the game manager's theme event and runs the first build,
 * and OnDestroy ends the subscription. Each rebuild retires the objects listed in shown_, then
 * refills that list through MakePiece. The list holds plain pointers, and removal goes through the
 * scene.
 */
#include "playfield/BackdropDecorations.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace Mellop::Core {

void BackdropDecorations::Awake() {
    if (gameManager == nullptr || sprites == nullptr || beat == nullptr || music == nullptr) {
        throw std::logic_error(
            "BackdropDecorations needs the game manager, the sprites, the beat and the music");
    }
    themeListener_ = gameManager->OnThemeChange.Add([this] { ShowThemePieces(); });
    // The listener answers later changes, so a theme already in force needs this direct call.
    ShowThemePieces();
}

void BackdropDecorations::OnDestroy() {
    // Still zero if Awake threw before subscribing, when gameManager may be null.
    if (themeListener_ != 0) {
        gameManager->OnThemeChange.Remove(themeListener_);
    }
}

void BackdropDecorations::ShowThemePieces() {
    for (Platform::GameObject* piece : shown_) {
        // Hidden at once, so that the old theme's pieces are not drawn beside the new ones before
        // they go at the end of the frame.
        piece->SetActive(false);
        scene().Destroy(*piece);
    }
    // Cleared before the early return below, so a later rebuild cannot touch destroyed pieces even
    // when there is no theme now.
    shown_.clear();
    const GameTheme* theme = gameManager->gameTheme;
    if (theme == nullptr) {
        return;  // before start-up has applied the saved theme
    }
    for (const ThemeDecorations& set : themes) {
        // The search goes on after a match: two sets naming the same theme both appear, and a
        // theme without a set shows nothing.
        if (set.theme != theme->assetName) {
            continue;
        }
        for (const DecorationPiece& piece : set.pieces) {
            shown_.push_back(&MakePiece(piece));
        }
    }
}

Platform::GameObject& BackdropDecorations::MakePiece(const DecorationPiece& piece) {
    return scene().Create(piece.name,
                          [&](Platform::GameObject& object) {
                              object.transform().SetLocalScale({piece.scale.x, piece.scale.y, 1.0f});
                              object.transform().SetLocalRotation(piece.rotation);
                              object.AddComponent<Platform::SpriteRenderer>(sprites->Get(piece.sprite),
                                                                            piece.sortingOrder);
                              // At most one behaviour is added, the first one present in this
                              // order: a piece with both dancer and coinSpin gets only the dancer.
                              if (piece.dancer) {
                                  piece.dancer->AddTo(object, *beat);
                              } else if (piece.pulseDancer) {
                                  piece.pulseDancer->AddTo(object, *beat, *music);
                              } else if (piece.faceDancer) {
                                  piece.faceDancer->AddTo(object, *beat);
                              } else if (piece.coinSpin) {
                                  piece.coinSpin->AddTo(object);
                              }
                          },
                          &gameObject(), {piece.position.x, piece.position.y, 0.0f});
}

}  // namespace Mellop::Core
