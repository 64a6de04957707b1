#pragma once
// Watches a game's song time for the sync tests: the base voice's play position counted over the
// whole song (the loops before it added), read before and after every frame, and the drops (a
// main-track catchable reaching the floor line in its flight) with both.
#include <cstddef>
#include <vector>

#include "music/MusicManager.h"
#include "platform/AudioVoice.h"

namespace Mellop::Core {

class SongWatch {
public:
    struct Landing {
        double frameStart;  // the song time at the start of the frame it landed in
        double at;          // and at its end
    };

    explicit SongWatch(const MusicManager& music) : music_(music) {}

    void BeforeFrame() { before_ = Now(); }
    void AfterFrame() {
        const double d = SongTime();
        if (d < last_) {
            ++loops_;  // the base track looped in this frame
        }
        last_ = d;
        for (std::size_t i = landingsAtFrameStart_; i < landings.size(); ++i) {
            landings[i].at = Now();
        }
        landingsAtFrameStart_ = landings.size();
    }
    // A drop in the frame now running: its song time is taken when the frame ends.
    void OnDrop() { landings.push_back({before_, 0.0}); }
    double Now() const { return loops_ * static_cast<double>(music_.trackLength) + last_; }

    std::vector<Landing> landings;

private:
    double SongTime() const { return music_.musicSource->position() / music_.trackFrequency; }

    const MusicManager& music_;
    int loops_ = 0;
    double last_ = 0.0;
    double before_ = 0.0;
    std::size_t landingsAtFrameStart_ = 0;
};

}  // namespace Mellop::Core
