#pragma once
// The music manager as the pulsing decorations see it: its round index and the games ended with
// the current song.
#include "music/MusicManager.h"
#include "playfield/MusicRounds.h"

namespace Mellop::Core {

class MusicManagerRounds : public MusicRounds {
public:
    // Set when the scene is built, before any decoration wakes.
    const MusicManager* music = nullptr;

    int Loop() const override { return music->loop; }
    int Plays() const override { return music->plays; }
};

}  // namespace Mellop::Core
