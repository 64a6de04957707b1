#pragma once
// The one-shot sounds the round rules ask for; the audio code plays a random clip of the group
// (flipCatches, loseSounds, booSounds of the audio references).
namespace Mellop::Core {

class RoundSounds {
public:
    virtual ~RoundSounds() = default;
    virtual void PlayFlipCatch() = 0;  // a catchable reached the catch line during a flip
    virtual void PlayLose() = 0;       // the round ended in a game over
    virtual void PlayBoo() = 0;        // a drop spoiled a perfect round or song
};

}  // namespace Mellop::Core
