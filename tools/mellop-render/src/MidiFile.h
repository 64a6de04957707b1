#pragma once
// Writes a Standard MIDI File (format 1, 480 ticks a beat) of a clip's voices, to look at or play
// a clip's music in any MIDI program.
#include <string>
#include <vector>

#include "Score.h"

namespace Mellop::Render {

class MidiFile {
public:
    static constexpr int kTicksPerBeat = 480;
    // The file's bytes: a tempo track, then one track per voice.
    static std::vector<unsigned char> Encode(const std::vector<const Voice*>& voices, double tempo);
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, const std::vector<const Voice*>& voices, double tempo);
};

}  // namespace Mellop::Render
