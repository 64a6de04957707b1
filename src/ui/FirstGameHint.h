#pragma once
// The hint of the player's very first game: "Drag to move, lift to flip" on the playfield, from
// the start of a game begun with no game ever begun before until the first catch, or until that
// game ends without one. Later games never show it. The save's play count tells: the session's
// set-up at start-up counts one play, and every game one more.
#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

namespace Save {
struct PlayerSaveData;
}
class GameManager;

class FirstGameHint : public Platform::Component {
public:
    static constexpr const char* HintTerm = "Drag to move, lift to flip";
    // The plays a save holds at the first game's start: the start-up set-up's.
    static constexpr int StartUpPlays = 1;

    // Wired when the scene is built: the hint's label (its parent is the band that shows or hides),
    // the round rules, and the live save record (wired once the store exists).
    Platform::TextLabel* label = nullptr;
    GameManager* manager = nullptr;
    const Save::PlayerSaveData* save = nullptr;

    bool shown() const { return shown_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    bool shown_ = false;
    Platform::ListenerId newGame_ = 0;
    Platform::ListenerId catch_ = 0;
    Platform::ListenerId gameOver_ = 0;
    Platform::ListenerId trackEnd_ = 0;
};

}  // namespace Mellop::Core
