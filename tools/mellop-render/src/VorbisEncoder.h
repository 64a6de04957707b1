#pragma once
// Encodes stereo audio as one Ogg Vorbis stream with libvorbis, everything about it fixed by the
// audio and the quality: the same samples always give the same bytes. (libsndfile, which the game
// decodes with, writes Vorbis too, but gives every stream a serial number of its own seeded from
// the clock, so two renders of the same clip would never be the same file.)
#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <ostream>
#include <span>
#include <string>

namespace Mellop::Render {

class VorbisEncoder {
public:
    // Sets the encoder up at `quality` (0 to 1, Vorbis's own VBR scale); throws std::runtime_error
    // naming `path` when libvorbis refuses the rate or the quality.
    VorbisEncoder(int sampleRate, double quality, std::string path);
    ~VorbisEncoder();
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // The three header packets, on pages of their own (the audio starts on a new page).
    void Headers(std::ostream& out);
    // More samples, the same number on each side.
    void Samples(std::span<const float> left, std::span<const float> right, std::ostream& out);
    // Marks the end of the stream and writes the pages still held.
    void End(std::ostream& out);

    // The stream's serial number. A clip file holds one stream, so any fixed number does.
    static constexpr int kSerialNumber = 0x4d454c4f;  // "MELO"

private:
    void Drain(std::ostream& out);
    static void WritePage(const ogg_page& page, std::ostream& out);

    std::string path_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace Mellop::Render
