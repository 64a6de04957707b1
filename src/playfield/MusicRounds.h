#pragma once
// What the pulsing decorations read of the music manager: the round index of the song that plays
// and how many games have ended (its OnGameOver calls) since the current song was taken.
namespace Mellop::Core {

class MusicRounds {
public:
    virtual ~MusicRounds() = default;
    virtual int Loop() const = 0;   // 0 in the first round
    virtual int Plays() const = 0;  // 0 until the first game with this song ends
};

}  // namespace Mellop::Core
