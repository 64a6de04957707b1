#pragma once
// What was rendered: one line per clip for the build log.
#include <string>
#include <vector>

namespace Mellop::Render {

struct ClipReport {
    std::string file;
    double seconds = 0;
    float peak = 0;

    // "base.ogg  40.000 s  peak -6.2 dBFS"
    std::string Line() const;
};

}  // namespace Mellop::Render
