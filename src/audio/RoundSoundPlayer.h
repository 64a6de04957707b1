#pragma once
// The round rules' sounds played for real: a random clip of the registry's group through the
// effect ring. A group left empty by the content plays nothing (the content check reports it).
#include "core/RoundSounds.h"

namespace Mellop::Core {

class RoundSoundPlayer : public RoundSounds {
public:
    void PlayFlipCatch() override;
    void PlayLose() override;
    void PlayBoo() override;
};

}  // namespace Mellop::Core
