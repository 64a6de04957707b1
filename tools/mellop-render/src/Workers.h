#pragma once
// Runs jobs on a few threads, each thread with its own Synth (made when the thread takes its first
// job, because loading the soundfont takes a while). The first exception thrown by a job is thrown
// again once every thread has stopped.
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
