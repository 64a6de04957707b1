#pragma once
// The voices a clip mixes, looked up among the voices declared, and checked to fill the clip
// exactly: each lasts the clip's length and holds no note past its end, so that the clip loops.
#include <string>
#include <vector>

#include "Score.h"
#include "SourceReader.h"

namespace Mellop::Render {

class ClipVoices {
public:
    // The voice called `name` in `voices`, or nullptr.
    static const Voice* Find(const std::vector<Voice>& voices, const std::string& name);
    // Fails unless the clip names at least one voice and every one of them exists and fills
    // exactly `beats`. `what` names the clip in the message ("the base track").
    static void Check(const SourceReader& reader, const std::vector<Voice>& voices, const ClipSpec& clip,
                      double beats, const std::string& what);

    // Lengths within this many beats are the same.
    static constexpr double Epsilon = 1e-6;
};

}  // namespace Mellop::Render
