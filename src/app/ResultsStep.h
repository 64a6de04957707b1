#pragma once
// The gameplay scene's step that builds the end and present screens, the coin flight and Home's card
// (results/): it gives the feature what it needs of the parts built before it, records what the feature hands
// on, and links it to the other features.
//
// Close is the game's last step whatever closes it (the window, Escape from Home, a script's end):
// coins still in flight are credited and the save is written.
#include "app/Gameplay.h"

namespace Mellop::Core {

class ResultsStep {
public:
    // Needs the content, the round rules, the music, the screens and the store (ProgressStep); the
    // services, the beat and the catcher may be absent.
    static void Build(Gameplay& g);
    // The game is closing: the coins in flight land and the save is written.
    static void Close(Gameplay& g);
};

}  // namespace Mellop::Core
