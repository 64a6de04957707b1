#pragma once
// What every rendered clip the content names must be: a file the game can read, below full scale
// (the mixer adds the effects on top of the music), and not silent; an effect also sounds at once.
// Reported against the record and field that name the clip.
#include <string>

#include "CheckContext.h"

namespace Mellop::Core {

class ClipRules {
public:
    // The measure of the clip when it is readable, nullptr otherwise (after saying why). A clip is
    // judged once, for the first record that names it.
    static const ClipMeasure* Playable(const std::string& clip, const std::string& file,
                                       const std::string& field, CheckContext& context);
    // A clip played as an effect: playable, and sounding the moment it is played.
    static const ClipMeasure* Effect(const std::string& clip, const std::string& file,
                                     const std::string& field, CheckContext& context);
    // The clip lasts `expectedSeconds`, give or take one block of the renderer (64 frames).
    static void ExpectLength(const ClipMeasure& measure, double expectedSeconds, const std::string& what,
                             const std::string& clip, const std::string& file, const std::string& field,
                             CheckContext& context);

    // Lengths of loops are whole blocks of the renderer.
    static constexpr int BlockFrames = 64;
    // An effect sounds within this of being played, seconds.
    static constexpr double PromptStart = 0.02;
};

}  // namespace Mellop::Core
