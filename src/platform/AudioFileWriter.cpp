#include "platform/AudioFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace Mellop::Platform {

namespace {

// Vorbis quality on libsndfile's 0..1 scale (about q6 of the encoder's own scale).
constexpr double kVorbisQuality = 0.6;
constexpr sf_count_t kChunkFrames = 4096;

int FormatCode(AudioFileFormat format) {
    switch (format) {
        case AudioFileFormat::Wav16:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case AudioFileFormat::WavFloat:
            return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        case AudioFileFormat::OggVorbis:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    return 0;
}

}  // namespace

bool AudioFileWriter::Write(const std::filesystem::path& file, std::span<const float> interleaved,
                            int channels, int sampleRate, AudioFileFormat format) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = FormatCode(format);
    SNDFILE* handle = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (handle == nullptr) {
        Log::Error("Sound file could not be written: " + file.string() + " (" + sf_strerror(nullptr) + ")");
        return false;
    }
    // Integer files clip what lies beyond full scale instead of wrapping it round.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (format == AudioFileFormat::OggVorbis) {
        double quality = kVorbisQuality;
        sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // In chunks: the Vorbis encoder takes each write whole into its working memory, and a
    // minute of sound in one write overruns it.
    const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels));
    sf_count_t written = 0;
    bool ok = true;
    while (ok && written < frames) {
        const sf_count_t chunk = std::min(kChunkFrames, frames - written);
        ok = sf_writef_float(handle, interleaved.data() + written * channels, chunk) == chunk;
        written += chunk;
    }
    if (!ok) {
        Log::Error("Sound file could not be written: " + file.string() + " (" + sf_strerror(handle) + ")");
    }
    sf_close(handle);
    return ok;
}

}  // namespace Mellop::Platform
