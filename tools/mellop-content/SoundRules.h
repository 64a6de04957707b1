#pragma once
// The rules of the sound effects. The clip groups of the audio references are not empty (the
// game plays a random entry) and the single clips are set; there are at least five flip catches
// (the end screen plays entry n - 1 for star n); every clip is playable and sounds at once; no
// key is one the game does not read. Every sound of the sound sources (sounds/*.sounds) is
// rendered at its length: a loop exactly its bars, a one-shot sound within its cut-off.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "CheckContext.h"
#include "core/AudioReferences.h"

namespace Mellop::Core {

class SoundRules {
public:
    static constexpr std::size_t MinFlipCatches = 5;

    // `record` is the file as written and `requested` the clip paths the game's reader asked for.
    static void CheckAudioReferences(const AudioReferences& references, const nlohmann::json& record,
                                     const std::set<std::string>& requested, const std::string& file,
                                     CheckContext& context);
    static void CheckSoundSources(CheckContext& context);
};

}  // namespace Mellop::Core
