#pragma once
// Ogg Vorbis files: written with libvorbis (VorbisEncoder, so that a render is the same file every
// time), read through libsndfile, the same library the game decodes its clips with.
#include <string>

#include "AudioBuffer.h"

namespace Mellop::Render {

class OggFile {
public:
    // Writes the buffer as stereo Ogg Vorbis at the given quality (0 to 1). Throws
    // std::runtime_error naming the file when it fails.
    static void Write(const std::string& path, const AudioBuffer& audio, double quality = 0.5);
    // Reads any file libsndfile knows into a stereo buffer (mono is copied to both channels).
    static AudioBuffer Read(const std::string& path);
};

}  // namespace Mellop::Render
