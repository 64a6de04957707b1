#pragma once
// The start button, on the home screen and on the end screen: pressed, it asks the screen
// controller for the gameplay screen and, when the request is taken, starts a song and stops
// taking touches, so that a second press cannot start a second game. A request refused because a
// screen is still sliding starts nothing and leaves the button pressable: a game never starts on a
// screen that is not in play, where the finger would be ignored. A song one of whose clips could
// not be read is refused the same way, with a log line naming the song and the clip.
//
// The screen controller makes it pressable again (Activate) each time it opens the button's screen.
#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class Image;
}

namespace Mellop::Core {

class MusicManager;
class UiManager;

class LetsGoButton : public Platform::Component {
public:
    // Wired when the button is built.
    Platform::Image* myImage = nullptr;  // the button is pressable while it takes touches
    UiManager* ui = nullptr;
    MusicManager* music = nullptr;
    // The end screen's button: the last game's song still plays (a completed song runs on under the
    // end screen), and it is stopped before the next starts, as going home does.
    bool endsLastGame = false;

    // What a press does; true when it started a game.
    bool Press();
    void Activate();
    bool pressable() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::ListenerId downListener_ = 0;
};

}  // namespace Mellop::Core
