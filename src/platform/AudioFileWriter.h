#pragma once
// Writes sound to a file with libsndfile: the mixer's output for a listening check, generated
// clips for tests and benchmarks. The game itself never writes sound.
#include <filesystem>
#include <span>

namespace Mellop::Platform {

enum class AudioFileFormat { Wav16, WavFloat, OggVorbis };

class AudioFileWriter {
public:
    // Interleaved floats in [-1, 1]. False (and one logged error) when the file cannot be written.
    static bool Write(const std::filesystem::path& file, std::span<const float> interleaved, int channels,
                      int sampleRate, AudioFileFormat format);
};

}  // namespace Mellop::Platform
