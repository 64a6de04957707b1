/*
 * Finds a clip's voices by name and checks that they fit its length, reporting the first mismatch
 * through the reader with the source line concerned.
 */
#include "ClipVoices.h"

#include <cmath>

namespace Mellop::Render {

// The first voice of that name wins. The pointer refers into the given list and lasts only as long
// as the list is unchanged.
const Voice* ClipVoices::Find(const std::vector<Voice>& voices, const std::string& name) {
    for (const Voice& voice : voices) {
        if (voice.name == name) {
            return &voice;
        }
    }
    return nullptr;
}

void ClipVoices::Check(const SourceReader& reader, const std::vector<Voice>& voices, const ClipSpec& clip,
                       double beats, const std::string& what) {
    if (clip.voices.empty()) {
        reader.Fail(clip.line, what + " needs at least one voice");
    }
    for (const std::string& name : clip.voices) {
        const Voice* voice = Find(voices, name);
        if (voice == nullptr) {
            // Fail must not return: the voice is dereferenced right after this.
            reader.Fail(clip.line, what + " names the unknown voice '" + name + "'");
        }
        if (std::abs(voice->lengthBeats - beats) > Epsilon) {
            reader.Fail(voice->line, "voice '" + name + "' lasts " + SourceReader::Short(voice->lengthBeats) +
                                         " beats but " + what + " lasts " + SourceReader::Short(beats));
        }
        for (const ScoreNote& note : voice->notes) {
            // A voice of the right length can still hold a note too long: in 16 beats, one
            // starting at 15 and lasting 2 ends at 17.
            if (note.beat + note.beats > beats + Epsilon) {
                reader.Fail(voice->line, "voice '" + name + "' holds a note past the end of " + what);
            }
        }
    }
}

}  // namespace Mellop::Render
