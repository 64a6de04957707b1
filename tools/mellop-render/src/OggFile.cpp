/*
 * Moves audio between the renderer's buffers, which hold left and right apart, and sound files,
 * whose samples libsndfile takes interleaved frame by frame. Writing feeds the encoder piece by
 * piece and compares the frame count only after the file is closed. Reading decodes the whole file
 * in one call and returns as many frames as arrived.
 */
#include "OggFile.h"

#include <sndfile.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Mellop::Render {

void OggFile::Write(const std::string& path, const AudioBuffer& audio, double quality) {
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // A failed open leaves no handle to ask, so libsndfile is asked with a null one for the
        // reason.
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // The quality has to be set before the first samples are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Small pieces: the Vorbis encoder moves its whole input buffer along after every block, so
    // one big write would take time quadratic in the clip's length.
    constexpr std::size_t kPieceFrames = 4096;
    std::vector<float> interleaved(kPieceFrames * 2);
    sf_count_t written = 0;
    for (std::size_t start = 0; start < audio.left.size(); start += kPieceFrames) {
        // The last piece may be short: 10000 frames go out as 4096, 4096 and 1808.
        const std::size_t count = std::min(kPieceFrames, audio.left.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            interleaved[2 * i] = audio.left[start + i];
            interleaved[2 * i + 1] = audio.right[start + i];
        }
        written += sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(count));
    }
    // Fetched before closing, because the handle may not be used afterwards.
    const std::string error = sf_strerror(file);
    sf_close(file);
    if (written != audio.Frames()) {
        throw std::runtime_error("cannot write " + path + ": " + error);
    }
}

AudioBuffer OggFile::Read(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    }
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    AudioBuffer audio;
    audio.sampleRate = info.samplerate;
    // Sized by the frames really decoded, not by the count in the file's header.
    audio.Resize(read);
    for (sf_count_t i = 0; i < read; ++i) {
        const auto base = static_cast<std::size_t>(i * info.channels);
        audio.left[static_cast<std::size_t>(i)] = interleaved[base];
        // Mono takes the same sample again; of more than two channels the first two are kept.
        audio.right[static_cast<std::size_t>(i)] = interleaved[base + (info.channels > 1 ? 1 : 0)];
    }
    return audio;
}

}  // namespace Mellop::Render
