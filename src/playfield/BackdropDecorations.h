#pragma once
// Shows the scenery pieces of the theme in force over its background: each piece a sprite at its
// place, moved by the behaviour the record gives it (a sway, a pulse, a bob or a spin). When the
// theme changes, the previous theme's pieces go and the new theme's come, each made afresh, so its
// behaviour starts from the piece's authored pose.
//
// The pieces are children of this object (at the world origin); they draw at their own sorting
// orders, between the backdrop and the catcher's shadow.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "playfield/Decorations.h"

namespace Mellop::Core {

class GameManager;
class MusicBeatT;
class MusicRounds;
class SpriteSource;

class BackdropDecorations : public Platform::Component {
public:
    // The pieces of every theme (copied from the record).
    std::vector<ThemeDecorations> themes;

    // Wired when the scene is built; all required.
    GameManager* gameManager = nullptr;
    SpriteSource* sprites = nullptr;
    const MusicBeatT* beat = nullptr;
    const MusicRounds* music = nullptr;

    // The pieces on show, in the record's order.
    const std::vector<Platform::GameObject*>& shown() const { return shown_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowThemePieces();
    Platform::GameObject& MakePiece(const DecorationPiece& piece);

    std::vector<Platform::GameObject*> shown_;
    Platform::ListenerId themeListener_ = 0;
};

}  // namespace Mellop::Core
