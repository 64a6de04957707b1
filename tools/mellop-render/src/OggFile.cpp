/*
 * Encodes a stereo buffer into a file and decodes files back into separate left and right
 * channels. Writing keeps a strict order on one encoder: headers, samples in pieces, then the end.
 * Either direction throws with the path when the file cannot be opened.
 */
#include "OggFile.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>
#include <vector>

#include "VorbisEncoder.h"

namespace Mellop::Render {

void OggFile::Write(const std::string& path, const AudioBuffer& audio, double quality) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    VorbisEncoder encoder(audio.sampleRate, quality, path);
    encoder.Headers(out);
    // Small pieces: the encoder analyses what it is given block by block as it arrives.
    constexpr std::size_t kPieceFrames = 4096;
    // 10000 frames go out as 4096, 4096 and 1808; the right channel must be at least as long as
    // the left.
    for (std::size_t start = 0; start < audio.left.size(); start += kPieceFrames) {
        const std::size_t count = std::min(kPieceFrames, audio.left.size() - start);
        encoder.Samples(std::span(audio.left).subspan(start, count),
                        std::span(audio.right).subspan(start, count), out);
    }
    encoder.End(out);
    out.close();
    // Stream errors stick, so one test after closing covers the earlier writes and the final
    // flush.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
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
    // Sized by the frames actually decoded, which may be fewer than the header announced.
    audio.Resize(read);
    for (sf_count_t i = 0; i < read; ++i) {
        const auto base = static_cast<std::size_t>(i * info.channels);
        audio.left[static_cast<std::size_t>(i)] = interleaved[base];
        // Frame 3 of a stereo file takes samples 6 and 7; channels past the second are dropped.
        audio.right[static_cast<std::size_t>(i)] = interleaved[base + (info.channels > 1 ? 1 : 0)];
    }
    return audio;
}

}  // namespace Mellop::Render
