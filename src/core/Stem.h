#pragma once
// One extra music layer of a song, heard once the music energy reaches its threshold.
#include "core/ContentRef.h"

namespace Mellop::Core {

struct Stem {
    ClipRef clip;
    // Six alternative thresholds of music energy; the music manager picks one set per game by its
    // energy-track number (0 to 5).
    float energy = 0.0f;
    float energy1 = 0.0f;
    float energy2 = 0.0f;
    float energy3 = 0.0f;
    float energy4 = 0.0f;
    float energy5 = 0.0f;

    // energy1 to energy5 for tracks 1 to 5; `energy` for any other value.
    float GetEnergy(int track) const {
        switch (track) {
            case 1:
                return energy1;
            case 2:
                return energy2;
            case 3:
                return energy3;
            case 4:
                return energy4;
            case 5:
                return energy5;
            default:
                return energy;
        }
    }
};

}  // namespace Mellop::Core
