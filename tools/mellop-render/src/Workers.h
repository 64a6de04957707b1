#pragma once
// Runs jobs on a few threads, each job with a Synth of its own, new for it: FluidSynth's reset
// leaves some of its state as the clips before left it, so a Synth reused by whichever thread took
// the job would make a clip sound a little different from run to run (which thread takes which job
// is a matter of timing). One more Synth, made first, holds the soundfont's samples for them all
// (see Run). The first exception thrown by a job is thrown again once every thread has stopped.
#include <functional>
#include <string>

#include "Synth.h"

namespace Mellop::Render {

class Workers {
public:
    using Job = std::function<void(Synth&, std::size_t index)>;
    static void Run(std::size_t jobs, int threads, const std::string& soundFont, const Job& job);
    // The same without a synth, for work such as encoding.
    static void ForEach(std::size_t jobs, int threads, const std::function<void(std::size_t index)>& job);
};

}  // namespace Mellop::Render
