/*
 * Appends a sound to the list for each 'sound' directive; Current then returns the last entry, so
 * that the voices and layers that follow land in it. Check has to wait for the end of the file,
 * since a sound's content comes after its directive.
 */
#include "SoundDirective.h"

#include "ClipVoices.h"

namespace Mellop::Render {

void SoundDirective::Apply(const Directive& d, SoundsSource& sounds) {
    if (d.words.size() < 2) {
        reader_.Fail(d.line, "'sound' needs a name");
    }
    SoundSource sound;
    sound.name = d.words[1];
    sound.line = d.line;
    // insert returns false in second for a name already in the set.
    if (!names_.insert(sound.name).second) {
        reader_.Fail(d.line, "sound '" + sound.name + "' is given twice");
    }
    for (const auto& [key, value] : reader_.Attributes(d, 2, {"tempo", "bars", "peak", "max"})) {
        if (key == "tempo") {
            sound.tempo = reader_.Number(d.line, key, value, 20, 400);
        } else if (key == "bars") {
            sound.bars = reader_.Integer(d.line, key, value, 1, 512);
        } else if (key == "peak") {
            sound.peak = reader_.Number(d.line, key, value, 0.01, 0.95);
        } else {
            sound.maxSeconds = reader_.Number(d.line, key, value, 0.05, 120);
        }
    }
    sounds.sounds.push_back(std::move(sound));
}

SoundSource& SoundDirective::Current(const Directive& d, SoundsSource& sounds) const {
    if (sounds.sounds.empty()) {
        reader_.Fail(d.line, "'" + d.words[0] + "' before the first 'sound'");
    }
    // This points into the vector, so the reference holds only until Apply adds the next sound.
    return sounds.sounds.back();
}

void SoundDirective::Check(const SoundsSource& sounds) const {
    for (const SoundSource& sound : sounds.sounds) {
        if (sound.voices.empty() && sound.layers.empty()) {
            reader_.Fail(sound.line, "sound '" + sound.name + "' has neither voices nor layers");
        }
        if (sound.bars > 0) {
            // Gathers all voices into one clip for the shared length check: bars=2 asks for 8
            // beats. A loop made only of layers skips it.
            ClipSpec clip;
            clip.line = sound.line;
            for (const Voice& voice : sound.voices) {
                clip.voices.push_back(voice.name);
            }
            if (!clip.voices.empty()) {
                ClipVoices::Check(reader_, sound.voices, clip, sound.bars * 4.0,
                                  "sound '" + sound.name + "'");
            }
        }
    }
}

}  // namespace Mellop::Render
