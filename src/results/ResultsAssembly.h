#pragma once
// The results and rewards: the game end screen's result (song, score, best, stars, rank, share and
// leaderboard buttons) on the end screen, the celebration and offer overlays, the present screen,
// the coin flight (which becomes the scene's coinFlight), the coin counter's pop, and on Home the
// best-score display trailing the catcher and the rank label. It records its parts in the scene's
// Gameplay for a script's state.
//
// Close is the game's last step whatever closes it (the window, Escape from Home, a script's end):
// coins still in flight are credited and the save is written.
#include "app/Gameplay.h"

namespace Mellop::Core {

class ResultsAssembly {
public:
    // The clips the results play (rendered with the content).
    static constexpr const char* CoinLoopClip = "sounds/coin-loop.ogg";
    static constexpr const char* BurstClip = "sounds/coin-burst.ogg";
    static constexpr const char* BalloonClip = "sounds/balloon.ogg";

    // Needs the content, the round rules, the music, the screens, the playfield and the store
    // (ProgressAssembly); the services may be absent.
    static void Build(Gameplay& g);
    // The game is closing: the coins in flight land and the save is written.
    static void Close(Gameplay& g);
};

}  // namespace Mellop::Core
